# A print system of the test's own: a CUPS daemon with its configuration,
# spool, cache and logs in the scratch folder (`work`, tests/xsession.sh),
# listening on a socket there alone, and PDF printers of cups-pdf whose
# output folders are there too. Source it after xsession.sh; start_cups
# first.
#
# cups-pdf reads its settings from /etc/cups alone, so the daemon runs in a
# mount namespace of its own in which a folder of the test's stands at
# /etc/cups: nothing of the machine's print system is read or changed, and
# its own daemon, if it runs, is never asked.

# cups_unavailable: why CUPS cannot run here at all, or nothing. Only then
# does the test skip.
cups_unavailable() {
    local t
    for t in cupsd:cups lpadmin:cups-client lpstat:cups-client /usr/lib/cups/backend/cups-pdf:printer-driver-cups-pdf \
        gs:ghostscript unshare:util-linux; do
        command -v "${t%%:*}" >/dev/null || [ -x "${t%%:*}" ] || {
            echo "${t%%:*} is not installed (Debian package ${t#*:})"
            return
        }
    done
    # cups-pdf's backend can be run by root alone, and only root (or a user
    # namespace, which could not run it) can make a mount namespace.
    [ "$(id -u)" -eq 0 ] || {
        echo "a private CUPS with cups-pdf needs root: cups-pdf's backend runs as root alone"
        return
    }
    unshare --mount --propagation private true 2>/dev/null ||
        echo "no mount namespace can be made here (unshare --mount failed)"
}

# start_cups: the daemon, running and answering; CUPS_SERVER points every
# client of this script at it (and HOME away from the user's lpoptions).
start_cups() {
    cups=$work/cups
    mkdir -p "$cups"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,pdf-etc,pdf}
    # The filters run as lp: they read the spool from inside the scratch folder.
    chmod 755 "$work" "$cups"
    cat >"$cups/etc/cups-files.conf" <<EOF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
User lp
Group lp
SystemGroup root
FileDevice No
EOF
    cat >"$cups/etc/cupsd.conf" <<EOF
Listen $cups/cups.sock
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
LogLevel info
MaxLogSize 0
PageLogFormat %j %P %{sides} %{media}
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    export CUPS_SERVER=$cups/cups.sock HOME=$work/home
    mkdir -p "$HOME"
    spawn "$work" unshare --mount --propagation private -- sh -c \
        'mount --bind "$1" /etc/cups && exec cupsd -f -c "$2/cupsd.conf" -s "$2/cups-files.conf"' \
        sh "$cups/pdf-etc" "$cups/etc" >"$cups/log/cupsd.out" 2>&1
    cupsd_pid=$spawned
    cups_answers() { lpstat -r 2>/dev/null | grep -q 'is running'; }
    local _
    for _ in $(seq 200); do
        cups_answers && return 0
        running "$cupsd_pid" || fail "cupsd did not start: $(cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null)"
        sleep 0.1
    done
    fail "cupsd did not answer on $CUPS_SERVER within 20 s: $(cat "$cups/log/error_log" 2>/dev/null)"
}

# add_pdf_printer NAME: a queue whose pages cups-pdf writes as PDF files
# into $cups/pdf/NAME, through the generic PostScript driver with its
# duplexer installed, so that the dialog offers two-sided printing; its
# PostScript is made by cairo, whose text, unlike Ghostscript's or poppler's,
# pdftotext can read back from the PDF that cups-pdf makes of it. Each
# queue's cups-pdf instance has settings of its own (cups-pdf:/NAME reads
# cups-pdf-NAME.conf).
add_pdf_printer() {
    local name=$1
    mkdir -p "$cups/pdf/$name"
    cat >"$cups/pdf-etc/cups-pdf-$name.conf" <<EOF
Out $cups/pdf/$name
AnonDirName $cups/pdf/$name
Spool $cups/pdf/spool-$name
Log $cups/log
Grp root
DecodeHexStrings 1
EOF
    lpadmin -p "$name" -E -v "cups-pdf:/$name" -m drv:///sample.drv/generic.ppd -o Option1=True -o pdftops-renderer-default=pdftocairo \
        -o printer-is-shared=false >"$cups/log/lpadmin.out" 2>&1 ||
        fail "lpadmin could not add the printer $name: $(cat "$cups/log/lpadmin.out")"
    lpstat -p "$name" 2>/dev/null | grep -q 'is idle' || fail "the printer $name is not idle: $(lpstat -p "$name" 2>&1)"
}

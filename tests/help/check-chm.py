#!/usr/bin/env python3
"""The compiled help as a reader of it sees it.

    check-chm.py HELP.chm PAGE...

chmls (the compiler's own lister) must list every PAGE; the file is then
unpacked with CHMLib, the library the Linux viewers read it with, and every
page, the contents tree and the index must link only to files inside it,
at anchors those files have. Every page must be in the contents tree, and
the file must name its contents tree and index. Fails, naming each fault.
"""

import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

CODE_PAGE = "cp1251"  # the language the help is compiled for: Russian


class Links(html.parser.HTMLParser):
    """The targets a page, or a sitemap (.hhc, .hhk), links to, and its anchors."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.targets = []
        self.anchors = set()
        self.title = None
        self._in_title = False
        self._param = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("id", "name"):
            if tag != "param" and attrs.get(name):
                self.anchors.add(attrs[name])
        for name in ("href", "src"):
            if attrs.get(name) is not None:
                self.targets.append(attrs[name])
        if tag == "param" and (attrs.get("name") or "").lower() == "local":
            self.targets.append(attrs.get("value") or "")
        if tag == "title":
            self._in_title = True
            self.title = ""

    def handle_endtag(self, tag):
        if tag == "title":
            self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data


def tool(name, package):
    path = shutil.which(name)
    if not path:
        sys.exit(f"FAIL: {name} is missing (Debian package {package})")
    return path


def main():
    chm, pages = sys.argv[1], sys.argv[2:]
    faults = []

    listing = subprocess.run([tool("chmls", "fp-utils-3.2.2"), "list", chm],
                             capture_output=True, text=True, errors="replace", check=True).stdout
    listed = {line.split()[-1].lstrip("/") for line in listing.splitlines()
              if re.match(r"^\s*\d+\s+\d+\s+\d+\s+/", line)}
    for page in pages:
        if page not in listed:
            faults.append(f"chmls does not list {page}")

    with tempfile.TemporaryDirectory() as out:
        subprocess.run([tool("extract_chmLib", "libchm-bin"), chm, out],
                       stdout=subprocess.DEVNULL, check=True)
        files = {}
        for root, _, names in os.walk(out):
            for name in names:
                path = os.path.join(root, name)
                rel = os.path.relpath(path, out).replace(os.sep, "/")
                if not rel.startswith(("#", "$", ":")):
                    files[rel] = path
        for page in pages:
            if page not in files:
                faults.append(f"CHMLib finds no {page} in the file")

        parsed = {}
        for rel, path in files.items():
            if rel.endswith((".html", ".htm", ".hhc", ".hhk")):
                with open(path, encoding=CODE_PAGE) as f:
                    text = f.read()
                links = Links()
                links.feed(text)
                parsed[rel] = (links, text)

        for rel, (links, text) in sorted(parsed.items()):
            if rel.endswith((".html", ".htm")):
                if not (links.title or "").strip():
                    faults.append(f"{rel} has no title")
                if "charset=windows-1251" not in text:
                    faults.append(f"{rel} does not say it is in windows-1251")
            for target in links.targets:
                parts = urllib.parse.urlsplit(target)
                if parts.scheme or parts.netloc:
                    continue  # a web address or a mail link: not in the file
                name = rel  # "#anchor": this file
                if parts.path:
                    name = os.path.normpath(os.path.join(os.path.dirname(rel), urllib.parse.unquote(parts.path)))
                    name = name.replace(os.sep, "/")
                if name not in files:
                    faults.append(f"{rel}: '{target}' leads to no file of the help")
                elif parts.fragment:
                    anchors = parsed[name][0].anchors if name in parsed else set()
                    if parts.fragment not in anchors:
                        faults.append(f"{rel}: '{target}': {name} has no anchor '{parts.fragment}'")

        system = b""
        if os.path.exists(os.path.join(out, "#SYSTEM")):
            with open(os.path.join(out, "#SYSTEM"), "rb") as f:
                system = f.read()
        for kind in (".hhc", ".hhk"):
            sitemaps = [rel for rel in parsed if rel.endswith(kind)]
            if not sitemaps:
                faults.append(f"the file has no {kind}")
            elif not any(name.encode() in system for name in sitemaps):
                faults.append(f"the file does not name its {kind} in #SYSTEM")
        contents = {urllib.parse.urlsplit(t).path for rel, (links, _) in parsed.items() if rel.endswith(".hhc")
                    for t in links.targets}
        for page in pages:
            if page.endswith((".html", ".htm")) and page not in contents:
                faults.append(f"{page} is not in the contents tree")

    for fault in faults:
        print(f"FAIL: {fault}")
    if faults:
        sys.exit(1)
    print(f"ok: {len(pages)} pages listed and unpacked; every link of {len(parsed)} files leads into the help")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The notices a qtbase build owes, library by library.

    qt-notices.py SOURCE BUILD OUT

From the build's own Ninja graph: for every DLL and static library it links,
the files that went into it (the sources, what they include, the inputs of
generated sources); then every qt_attribution.json of the source tree whose
files are among them. Writes into OUT:

    attributions.tsv       library, attribution id, name, licence, notice file
    notices/<id>.txt       each attribution's name, copyright and licence text
    LICENSES/              Qt's own licence texts, as the source has them
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys

# Sources kept generated in the tree whose attribution sits with the
# generator that made them.
GENERATED_FROM = {
    "util/gradientgen/webgradients.css": ["src/gui/painting/webgradients.cpp"],
}

# Qt's own licences, for the libraries themselves and for the few files
# (such as the entry point) under BSD terms.
QT_LICENSES = ["LGPL-3.0-only.txt", "GPL-3.0-only.txt", "GPL-2.0-only.txt", "BSD-3-Clause.txt"]


def ninja(build, *args):
    return subprocess.run(["ninja", "-C", build, *args], check=True, capture_output=True, text=True).stdout


def libraries(build):
    """The DLLs and static libraries the build links: {output path: rule}."""
    out = {}
    for line in ninja(build, "-t", "targets", "all").splitlines():
        path, _, rule = line.rpartition(": ")
        if "STATIC_LIBRARY_LINKER" in rule and path.endswith(".a"):
            out[path] = rule
        elif ("SHARED_LIBRARY_LINKER" in rule or "MODULE_LIBRARY_LINKER" in rule) and path.endswith(".dll"):
            out[path] = rule
    return out


def query(build, paths):
    """Each path's edge: {path: (rule, explicit and implicit inputs)}; no entry for a source file."""
    out = {}
    for start in range(0, len(paths), 400):
        current = None
        for line in ninja(build, "-t", "query", *paths[start : start + 400]).splitlines():
            if not line.startswith(" "):
                current = line[:-1]
                section = None
            elif line.startswith("  input: "):
                section = "input"
                out[current] = (line.split(": ", 1)[1], [])
            elif line.startswith("  outputs:"):
                section = None
            elif section == "input" and not line.strip().startswith("||"):
                out[current][1].append(line.strip().removeprefix("| "))
    return out


def used_files(build, source, library, static_libraries):
    """The files of the source tree that went into one library, as {path: compiled}: its objects'
    sources and what they include, the inputs of generated sources, and so for the static libraries
    linked into it. Compiled is true for sources and for anything included that is not a header."""
    seen = {library}
    todo = [library]
    compiled = []
    files = {}
    while todo:
        edges = query(build, todo)
        todo = []
        for node in [n for n in edges]:
            rule, inputs = edges[node]
            if "COMPILER" in rule:
                compiled.append(node)
            for i in inputs:
                if i in seen:
                    continue
                seen.add(i)
                # Other libraries are linked, not compiled in: only static ones are part of this one.
                if i.endswith(".dll") or (i.endswith(".a") and i not in static_libraries):
                    continue
                files[i] = "COMPILER" in rule
                todo.append(i)
    for start in range(0, len(compiled), 400):
        for line in ninja(build, "-t", "deps", *compiled[start : start + 400]).splitlines():
            if line.startswith("    "):
                dep = line.strip()
                files.setdefault(dep, not dep.endswith((".h", ".hpp", ".hxx", ".hh", ".gch")))
    used = {}
    for f, is_compiled in files.items():
        rel = os.path.relpath(os.path.normpath(os.path.join(build, f)), source)
        if not rel.startswith(".."):
            used[rel] = used.get(rel, False) or is_compiled
    return used


def attributions(source):
    """Every attribution of the source tree, with the files it covers."""
    out = []
    for json_file in sorted(pathlib.Path(source).rglob("qt_attribution.json")):
        rel_dir = json_file.parent.relative_to(source).as_posix()
        if rel_dir.split("/")[0] in ("tests", "examples"):
            continue
        # Qt's attribution files have line breaks inside their strings.
        entries = json.loads(json_file.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            if entry.get("Files"):
                covered = [f"{rel_dir}/{f}" for f in entry["Files"].replace(",", " ").split()]
            elif entry.get("Path"):
                covered = [f"{rel_dir}/{entry['Path']}"]
            else:
                covered = [rel_dir]
            covered = [os.path.normpath(c) for c in covered]
            for c in list(covered):
                covered += GENERATED_FROM.get(c, [])
            out.append((entry, rel_dir, covered))
    return out


def covers(entry, covered, used):
    """Whether one library holds an attribution's code: any of its named files, or for a whole
    folder something of it compiled (a header from it alone is an interface, not its code)."""
    named = bool(entry.get("Files") or entry.get("Path"))
    return any(
        (named or is_compiled) and (f == c or f.startswith(c + "/")) for c in covered for f, is_compiled in used.items()
    )


def notice(entry, source, rel_dir):
    """An attribution's notice: who, under what, and the licence's own words."""
    lines = [entry["Name"]]
    for field in ("Version", "Homepage"):
        if entry.get(field):
            lines.append(f"{field}: {entry[field]}")
    copyright = [line.strip() for line in entry.get("Copyright", "").splitlines() if line.strip()]
    lines.append("Copyright: " + "\n           ".join(copyright))
    licence = entry.get("License", "")
    if entry.get("LicenseId"):
        licence += f" ({entry['LicenseId']})"
    lines.append(f"License: {licence}")
    lines.append(f"In the Qt source: {rel_dir}")
    files = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else [])
    for f in files:
        path = pathlib.Path(source, rel_dir, f)
        lines += ["", "-" * 72, path.read_text(encoding="utf-8", errors="replace").rstrip()]
    return "\n".join(lines) + "\n"


def main():
    source, build, out = (os.path.abspath(a) for a in sys.argv[1:4])
    all_attributions = attributions(source)
    notices = pathlib.Path(out, "notices")
    notices.mkdir(parents=True, exist_ok=True)
    rows = []
    linked = libraries(build)
    static_libraries = {path for path, rule in linked.items() if "STATIC" in rule}
    for library in sorted(linked):
        used = used_files(build, source, library, static_libraries)
        for entry, rel_dir, covered in all_attributions:
            if covers(entry, covered, used):
                rows.append((os.path.basename(library), entry["Id"], entry["Name"], entry.get("LicenseId", "")))
                text = notice(entry, source, rel_dir)
                pathlib.Path(notices, entry["Id"] + ".txt").write_text(text, encoding="utf-8")
    with open(os.path.join(out, "attributions.tsv"), "w", encoding="utf-8") as tsv:
        for row in sorted(set(rows)):
            tsv.write("\t".join(row + (f"notices/{row[1]}.txt",)) + "\n")
    licenses = pathlib.Path(out, "LICENSES")
    licenses.mkdir(exist_ok=True)
    for name in QT_LICENSES:
        shutil.copy(pathlib.Path(source, "LICENSES", name), licenses)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Doxygen input filter: reads a header's plain // comments as its documentation.

A run of whole-line // comments becomes /// (the comment of what follows), a // after code on the
same line becomes ///< (the comment of that declaration); /// comments stay; "// ---- Name ----"
section headings stay plain comments. Characters that
Doxygen would take for markup in a comment (<, >, \\, @, &, #) are escaped. The file's first
comment, its one-line summary, becomes the file's own documentation. Everything a header declares
joins one module: the value type's header (zorvan/decimal.h) the module value_type, every
other header the module engine (both defined in mainpage.dox).
"""
import re
import sys

ESCAPES = {"<": r"\<", ">": r"\>", "\\": "\\\\", "@": r"\@", "&": r"\&", "#": r"\#", "%": r"\%", "$": r"\$"}


def escape(text):
    return "".join(ESCAPES.get(c, c) for c in text)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = []
    first = True
    path = sys.argv[1]
    group = None
    if path.endswith(".h"):
        group = "value_type" if path.endswith("/zorvan/decimal.h") else "engine"
    for line in lines:
        # The group opens inside each namespace block (members join a group only from there).
        if group and re.match(r"^\}  // namespace (zorvan|std)$", line):
            out.append("/** @} */")
            out.append(line)
            continue
        if group and re.match(r"^namespace (zorvan|std) \{$", line):
            out.append(line)
            out.append(f"/** \\addtogroup {group}\n @{{ */")
            continue
        if re.match(r"^\s*// ----.*----\s*$", line):
            out.append(line)  # a section heading inside a class: left a plain comment
            first = False
            continue
        whole = re.match(r"^(\s*)//(/?)(<?)\s?(.*)$", line)
        if whole:
            indent, _, _, text = whole.groups()
            if first:
                out.append(f"{indent}/// \\file")
                first = False
            out.append(f"{indent}/// {escape(text)}")
            continue
        first = False if line.strip() else first
        if re.match(r"^\}\s*// namespace", line):
            out.append(line)  # the end of a namespace block documents nothing
            continue
        trailing = re.match(r"^(.*?\S.*?)\s//(/?<?)\s?(.*)$", line)
        if trailing and '"' not in trailing.group(1):
            code, _, text = trailing.groups()
            out.append(f"{code} ///< {escape(text)}")
            continue
        out.append(line)
    sys.stdout.write("\n".join(out))


main()

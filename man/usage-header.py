#!/usr/bin/env python3
"""Writes the usage text of a program as C++ constants, from its man page.

    usage-header.py PAGE.md NAMESPACE HEADER

The page (pandoc's man-page Markdown) lists every option once; the program
prints its usage from the same lines. kSynopsis holds the lines of the
SYNOPSIS line block; every other section with a definition list gives an
array named after it (OPTIONS gives kOptions, EXTENSION OPTIONS
kExtensionOptions), each entry the term and the first line of its
definition, as plain text; the term without its *placeholders*, so that
"`-e` *encoding*" is "-e".
"""
import re
import sys


def plain(markdown):
    """The text of a line of inline Markdown, without its marks."""
    text = re.sub(r"\*\*|\*|`", "", markdown)
    return re.sub(r"\\(.)", r"\1", text).strip()


def without_placeholders(markdown):
    """The term without its single-starred words."""
    bare = re.sub(r"(?<![*\\])\*[^*]+\*(?!\*)", "", markdown)
    return re.sub(r" +", " ", bare)


def sections(lines):
    """(title, lines) for every "# TITLE" section of the page."""
    found = []
    for line in lines:
        if line.startswith("# "):
            found.append((line[2:].strip(), []))
        elif found:
            found[-1][1].append(line)
    return found


def definitions(lines):
    """(term, summary) for every item of the section's definition lists."""
    items = []
    for term, definition in zip(lines, lines[1:]):
        if definition.startswith(":   ") and term.strip() and not term[0].isspace():
            items.append((plain(without_placeholders(term)), plain(definition[4:])))
    return items


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def array_name(title):
    return "k" + "".join(word.capitalize() for word in re.split(r"[^A-Za-z0-9]+", title) if word)


def header(page, namespace):
    with open(page, encoding="utf-8") as source:
        lines = source.read().splitlines()
    guard = "TARNEL_" + re.sub(r"[^A-Za-z0-9]+", "_", namespace).upper() + "_H"
    out = ["// Written by man/usage-header.py from " + page.split("/")[-1] + ".",
           "#ifndef " + guard, "#define " + guard, "", "namespace " + namespace + " {", "",
           "struct PageOption {", "    const char* name;", "    const char* summary;", "};", ""]
    for title, body in sections(lines):
        if title == "SYNOPSIS":
            synopsis = [plain(line[2:]) for line in body if line.startswith("| ")]
            out.append("const char* const kSynopsis[] = {" + ", ".join(map(c_string, synopsis)) + "};")
            continue
        items = definitions(body)
        if items:
            rows = ", ".join("{" + c_string(name) + ", " + c_string(summary) + "}" for name, summary in items)
            out.append("const PageOption " + array_name(title) + "[] = {" + rows + "};")
    out += ["", "}  // namespace " + namespace, "", "#endif", ""]
    return "\n".join(out)


def main():
    page, namespace, target = sys.argv[1:4]
    text = header(page, namespace)
    with open(target, "w", encoding="utf-8") as written:
        written.write(text)


if __name__ == "__main__":
    main()

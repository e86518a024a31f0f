#!/usr/bin/env python3
"""Checks that a man page lists the options its program accepts, no more, no fewer.

    options.py PAGE.md PROGRAM SOURCE...

Every option of the page is given to the program, which must take it; every
option that the program takes must be on the page. The program is asked
black-box; for long options, which cannot all be tried, its sources give the
names it compares arguments with.
"""
import os
import re
import string
import subprocess
import sys
import tempfile

OPTION = re.compile(r"^--?[A-Za-z][A-Za-z0-9-]*$")


def plain(markdown):
    return re.sub(r"\\(.)", r"\1", re.sub(r"\*\*|\*|`", "", markdown)).strip()


def page_sections(path):
    """{title: [lines]} of the page."""
    sections = {}
    title = None
    with open(path, encoding="utf-8") as page:
        for line in page.read().splitlines():
            if line.startswith("# "):
                title = line[2:].strip()
                sections[title] = []
            elif title:
                sections[title].append(line)
    return sections


def terms(lines):
    """The terms of the definition lists of the lines, as plain text."""
    return [plain(term) for term, definition in zip(lines, lines[1:])
            if definition.startswith(":   ") and term.strip() and not term[0].isspace()]


def page_options(sections):
    """Every option that a definition list of the page names."""
    found = set()
    for lines in sections.values():
        for term in terms(lines):
            found.update(word.strip(",") for word in term.split() if OPTION.match(word.strip(",")))
    return found


def synopsis_lines(sections):
    return [plain(line[2:]) for line in sections.get("SYNOPSIS", []) if line.startswith("| ")]


def options_in(text):
    return {word for word in re.findall(r"--?[A-Za-z][A-Za-z0-9-]*", text) if OPTION.match(word)}


def run(argv, cwd):
    return subprocess.run(argv, cwd=cwd, capture_output=True, text=True, errors="replace", timeout=120)


def letters():
    return ["-" + letter for letter in string.ascii_letters]


def source_literals(sources, pattern):
    found = set()
    for path in sources:
        with open(path, encoding="utf-8") as source:
            found.update(re.findall(pattern, source.read()))
    return found


class Program:
    """How one program tells an option it takes from one it does not."""

    def __init__(self, binary, sections, sources, cwd):
        self.binary = binary
        self.sections = sections
        self.sources = sources
        self.cwd = cwd

    def run(self, *args):
        return run([self.binary, *args], self.cwd)


class Tarnel(Program):
    # Pairs are read up to -v: an option the parser takes lets it reach -v
    # and print the version, any other prints the usage.
    def takes(self, option):
        if option == "-h":
            return self.run("-h").stderr == self.run().stderr
        return self.run(option, "1", "-v").stderr == self.run("-v").stderr

    def candidates(self):
        usage = self.run("-h").stderr
        return set(letters()) | options_in(usage)


class Engtag(Program):
    # An option it takes leaves IN and OUT; the model directory then fails (1), not the usage (2).
    def takes(self, option):
        value = "utf8" if option == "-e" else "/nonexistent"
        return self.run("-d", "/nonexistent", option, value, "in", "out").returncode not in (0, 2)

    def candidates(self):
        return set(letters())


class Eval(Program):
    def takes(self, option):
        value = "utf8" if option == "-e" else "/nonexistent"
        result = self.run("seg", "--gold", "/nonexistent", "--sys", "/nonexistent", option, value)
        return "Unknown option" not in result.stderr

    def candidates(self):
        return set(letters()) | source_literals(self.sources, r'name == "(--?[a-z][a-z-]*)"')


class Serve(Program):
    # Help comes after the options before it are read, and ends with status 0.
    def takes(self, option):
        if option in ("-h", "--help"):
            return self.run(option).returncode == 0
        return self.run(option, "1", "--help").returncode == 0

    def candidates(self):
        return set(letters()) | source_literals(self.sources, r'option == "(--?[a-z][a-z-]*)"')


class Train(Program):
    """Each subcommand takes exactly the options of its synopsis line.

    An option without its value is refused as one; any other word is a file
    name (a one-letter option counts only where it is listed) or unknown.
    """

    def subcommands(self):
        return {line.split()[1]: line for line in synopsis_lines(self.sections)}

    def takes(self, option, subcommand=None):
        commands = [subcommand] if subcommand else self.subcommands()
        return any(f"Option {option} needs a value" in self.run(name, option).stderr for name in commands)

    def candidates(self):
        names = source_literals(self.sources, r'(?:Get\w*|Has|Require|push_back)\("([a-z][a-z-]*)"')
        return {("-" if len(name) == 1 else "--") + name for name in names} | set(letters())

    def check_subcommands(self, options):
        faults = []
        for name, line in self.subcommands().items():
            listed = options_in(line.split(None, 2)[2])
            for option in sorted(options):
                if self.takes(option, name) != (option in listed):
                    faults.append(f"tarnel-train {name} {'takes' if option not in listed else 'refuses'} "
                                  f"{option}, which its synopsis line {'lacks' if option not in listed else 'lists'}")
        return faults


class Convert(Program):
    def commands(self):
        return {term.split()[0] for term in terms(self.sections.get("COMMANDS", []))}

    def takes(self, option):
        return self.run(option).returncode == 0

    def candidates(self):
        return source_literals(self.sources, r'name == "(--?[a-z][a-z-]*)"') | set(letters())

    def check_commands(self):
        faults = []
        table = source_literals(self.sources, r'\{"([a-z]+)", \d+, ')
        if table != self.commands():
            faults.append(f"the commands of the page {sorted(self.commands())} are not those of the program {sorted(table)}")
        for command in sorted(self.commands()):
            if "unknown command" in self.run(command).stderr:
                faults.append(f"tarnel-convert does not know the command {command} of the page")
        return faults


KINDS = {"tarnel": Tarnel, "tarnel-engtag": Engtag, "tarnel-eval": Eval, "tarnel-serve": Serve,
         "tarnel-train": Train, "tarnel-convert": Convert}


def main():
    page, binary, *sources = sys.argv[1:]
    name = os.path.basename(page)[:-len(".md")]
    sections = page_sections(page)
    listed = page_options(sections)
    with tempfile.TemporaryDirectory() as cwd:
        program = KINDS[name](os.path.abspath(binary), sections, [os.path.abspath(s) for s in sources], cwd)
        faults = [f"{name} does not take {option}, which its page lists"
                  for option in sorted(listed) if not program.takes(option)]
        faults += [f"{name} takes {option}, which its page lacks"
                   for option in sorted(program.candidates() - listed) if program.takes(option)]
        if isinstance(program, Train):
            faults += program.check_subcommands(listed)
        if isinstance(program, Convert):
            faults += program.check_commands()
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{name}: {len(listed)} options on the page, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

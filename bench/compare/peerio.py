"""Input, output and report helpers shared by the Python peer harnesses.

Every harness reads one UTF-8 file with one sentence per line, times only
its processing loop with a monotonic clock, writes one output line per input
line and prints one JSON object on stdout.
"""
import json
import sys
import time


def clock():
    return time.perf_counter()


def read_lines(path):
    with open(path, encoding="utf-8", newline="\n") as handle:
        text = handle.read()
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [line.strip(" \t\r") for line in lines]


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as handle:
        for line in lines:
            handle.write(line)
            handle.write("\n")


def report(tool, task, lines, words, seconds, load_seconds):
    print(json.dumps({
        "tool": tool,
        "task": task,
        "lines": len(lines),
        "chars": sum(len(line) for line in lines),
        "tokens": words,
        "seconds": seconds,
        "load_seconds": load_seconds,
    }))


def usage(tasks):
    sys.stderr.write("usage: %s TASK IN OUT  (TASK: %s)\n" % (sys.argv[0], "|".join(tasks)))
    sys.exit(2)


def arguments(tasks):
    if len(sys.argv) != 4 or sys.argv[1] not in tasks:
        usage(tasks)
    return sys.argv[1], sys.argv[2], sys.argv[3]

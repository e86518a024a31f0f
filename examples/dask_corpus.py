#!/usr/bin/python3
"""Analyses every *.txt of IN_DIR (UTF-8) on a dask.distributed cluster and
writes OUT_DIR/NAME for each input NAME, byte for byte what
`tarnel -e utf8 -t TASK -i IN_DIR/NAME -o OUT_DIR/NAME` writes.

    python examples/dask_corpus.py IN_DIR OUT_DIR [--task segpos] [--workers N] [--scheduler ADDRESS] [--models DIR]

Without --scheduler it starts a LocalCluster of N worker processes (default:
one per core); with it, it uses the workers of that scheduler, on any number
of hosts (dask-scheduler on one, dask-worker ADDRESS on each). Every worker
loads the models once, when it joins; the files go to the workers in blocks
of lines, so a big file is shared out too, and the results are written here,
so the workers need the tarnel package but not the files. A file that is
not UTF-8 (or cannot be read) is named in one line and left out; the others
are still written, and the exit status is 1. A missing IN_DIR stops it at once.
Needs Debian's python3-distributed and the tarnel package (python/)."""
import argparse
import os
import sys

from dask.distributed import Client, LocalCluster, WorkerPlugin, get_worker

TASKS = ("seg", "segpos", "pos", "tok", "tokpos")
# The blanks the command line trims from both ends of a line.
BLANKS = " \t\r\n"
BLOCK_LINES = 2000
PLUGIN = "tarnel-models"


class Models(WorkerPlugin):
    """The analyser of the task, loaded once on each worker as it joins."""

    def __init__(self, task, model_dir):
        self.task = task
        self.model_dir = model_dir
        self.analyser = None

    def setup(self, worker):
        import tarnel

        english = self.task in ("tok", "tokpos")
        self.analyser = (tarnel.English if english else tarnel.Chinese)(model_dir=self.model_dir)


def tagged(pairs):
    return "".join(word + "/" + tag + " " for word, tag in pairs)


def analyse(analyser, task, text):
    """One trimmed, non-empty line as the command line writes it."""
    if task == "seg":
        return "".join(word + " " for word in analyser.cut(text))
    if task == "segpos":
        return tagged(analyser.tag(text))
    if task == "pos":
        return tagged(analyser.tag_words(text.split()))
    if task == "tok":
        return " ".join(analyser.tokenize(text))
    return tagged(analyser.tag(text))


def analyse_block(task, lines):
    """The output of a block of input lines; tokpos leaves out empty results."""
    analyser = get_worker().plugins[PLUGIN].analyser
    out = []
    for line in lines:
        text = line.strip(BLANKS)
        result = analyse(analyser, task, text) if text else ""
        if result or task != "tokpos":
            out.append(result + "\n")
    return "".join(out)


def blocks_of(path):
    with open(path, encoding="utf-8", newline="") as source:
        lines = source.read().split("\n")
    # A final newline ends the last line; it does not start another.
    if lines and lines[-1] == "":
        lines.pop()
    return [lines[i:i + BLOCK_LINES] for i in range(0, len(lines), BLOCK_LINES)]


def complain(message):
    print("dask_corpus.py: " + message, file=sys.stderr)


def readable_blocks(path):
    """The blocks of path, or None after a line naming why it cannot be read."""
    try:
        return blocks_of(path)
    except UnicodeDecodeError as fault:
        complain("%s is not UTF-8 (byte 0x%02x at offset %d); left out" % (path, fault.object[fault.start], fault.start))
    except OSError as fault:
        complain("cannot read %s: %s; left out" % (path, fault.strerror))
    return None


def run(client, in_dir, out_dir, task):
    """Hands every block of every readable file to the cluster, then writes
    each file in order. Returns the files written and those left out."""
    names = sorted(name for name in os.listdir(in_dir) if name.endswith(".txt"))
    os.makedirs(out_dir, exist_ok=True)
    files = []
    for name in names:
        blocks = readable_blocks(os.path.join(in_dir, name))
        if blocks is not None:
            files.append((name, client.map(analyse_block, [task] * len(blocks), blocks, pure=False)))
    for name, futures in files:
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="") as out:
            for future in futures:
                out.write(future.result())
    return len(files), len(names) - len(files)


def main():
    parser = argparse.ArgumentParser(description="tarnel over a folder of UTF-8 *.txt files on a dask cluster")
    parser.add_argument("in_dir")
    parser.add_argument("out_dir")
    parser.add_argument("--task", choices=TASKS, default="segpos")
    parser.add_argument("--workers", type=int, default=os.cpu_count() or 1,
                        help="worker processes of the local cluster (default: one per core)")
    parser.add_argument("--scheduler", help="address of a running dask-scheduler, such as tcp://host1:8786")
    parser.add_argument("--models", help="model directory on the workers (default: the package's models)")
    args = parser.parse_args()
    if not os.path.isdir(args.in_dir):
        complain("no input directory %s" % args.in_dir)
        return 1
    if args.scheduler:
        cluster = None
        client = Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True, dashboard_address=None)
        client = Client(cluster)
    try:
        client.register_worker_plugin(Models(args.task, args.models), name=PLUGIN)
        workers = len(client.scheduler_info()["workers"])
        count, left_out = run(client, args.in_dir, args.out_dir, args.task)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    print("%d files, task %s, on %d workers" % (count, args.task, workers), file=sys.stderr)
    return 1 if left_out else 0


if __name__ == "__main__":
    sys.exit(main())

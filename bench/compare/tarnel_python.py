"""tarnel's Python package, in process: the same harness as the peers'.

usage: tarnel_python.py seg|segpos|tok|tokpos IN.utf8 OUT.utf8 [MODEL_DIR [THREADS]]

With THREADS (default 1) above 1 the lines go through pipe(threads=THREADS);
otherwise through one cut(), tag() or tokenize() call per line.
"""
import sys

import peerio

TASKS = ("seg", "segpos", "tok", "tokpos")
# task -> (Chinese side, method, pipe task)
METHODS = {"seg": (True, "cut", "cut"), "segpos": (True, "tag", "tag"),
           "tok": (False, "tokenize", "tokenize"), "tokpos": (False, "tag", "tag")}


def load(task, model_dir):
    import tarnel
    chinese, method, _ = METHODS[task]
    analyser = (tarnel.Chinese if chinese else tarnel.English)(model_dir)
    getattr(analyser, method)("预热" if chinese else "Warm up.")
    return analyser


def joined(result):
    return " ".join(piece if isinstance(piece, str) else piece[0] + "/" + piece[1] for piece in result)


def process(task, analyser, lines, threads):
    _, method, pipe_task = METHODS[task]
    if threads > 1:
        results = analyser.pipe(lines, threads=threads, task=pipe_task)
    else:
        call = getattr(analyser, method)
        results = (call(line) for line in lines)
    out = []
    words = 0
    for result in results:
        words += len(result)
        out.append(joined(result))
    return out, words


def main():
    extra = sys.argv[4:]
    sys.argv = sys.argv[:4]
    task, in_path, out_path = peerio.arguments(TASKS)
    model_dir = extra[0] if extra else None
    threads = int(extra[1]) if len(extra) > 1 else 1
    start = peerio.clock()
    analyser = load(task, model_dir)
    load_seconds = peerio.clock() - start
    lines = peerio.read_lines(in_path)
    start = peerio.clock()
    out, words = process(task, analyser, lines, threads)
    seconds = peerio.clock() - start
    peerio.write_lines(out_path, out)
    peerio.report("tarnel-py" if threads == 1 else "tarnel-py-pipe%d" % threads, task, lines, words, seconds,
                  load_seconds)


if __name__ == "__main__":
    main()

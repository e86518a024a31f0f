"""jieba (Python) harness: precise-mode segmentation and posseg tagging.

usage: peer_jieba.py seg|segpos IN.utf8 OUT.utf8
"""
import peerio

TASKS = ("seg", "segpos")


def load(task):
    import jieba
    jieba.setLogLevel(60)
    jieba.initialize()
    if task == "segpos":
        import jieba.posseg
        # The first call builds posseg's own tables; keep that in the load time.
        list(jieba.posseg.cut("预热"))
        return jieba.posseg.cut
    list(jieba.cut("预热"))
    return jieba.cut


def process(task, cut, lines):
    out = []
    words = 0
    for line in lines:
        if task == "segpos":
            pieces = [pair.word + "/" + pair.flag for pair in cut(line) if not pair.word.isspace()]
        else:
            pieces = [word for word in cut(line) if not word.isspace()]
        words += len(pieces)
        out.append(" ".join(pieces))
    return out, words


def main():
    task, in_path, out_path = peerio.arguments(TASKS)
    start = peerio.clock()
    cut = load(task)
    load_seconds = peerio.clock() - start
    lines = peerio.read_lines(in_path)
    start = peerio.clock()
    out, words = process(task, cut, lines)
    seconds = peerio.clock() - start
    peerio.write_lines(out_path, out)
    peerio.report("jieba", task, lines, words, seconds, load_seconds)


if __name__ == "__main__":
    main()

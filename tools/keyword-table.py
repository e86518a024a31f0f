#!/usr/bin/python3
"""Builds tarnel's keyword table (the model files Idf and StopWords).
Usage: keyword-table.py OUT_DIR [JIEBA_IDF_FILE]

Idf: the inverse document frequencies of Debian python3-jieba's
jieba/analyse/idf.txt (MIT), one "word idf" line per word in code-point
order, the IDF rounded to four decimals; lines that are not a word and a
number are dropped and counted.
StopWords: jieba's English stop words (its tfidf.py, MIT) and the Chinese
function words and empty general words below, written for tarnel: words
that any text may hold and that name no topic.
"""
import math
import os
import sys

JIEBA_IDF = "/usr/lib/python3/dist-packages/jieba/analyse/idf.txt"

ENGLISH = """the of is and to in that we for an are by be as on with can if from which you it this then at have
all not one has or""".split()

# Pronouns, demonstratives, conjunctions, prepositions and particles of two
# characters or more, and the general words of reporting and reasoning.
CHINESE = """我们 你们 他们 她们 它们 自己 咱们 大家 人们 这个 那个 这些 那些 这样 那样 这里 那里 这种 那种 这么 那么
什么 怎么 怎样 如何 为什么 哪些 哪里 其中 其他 其它 其余 以及 并且 而且 或者 还是 但是 可是 然而 因此 所以 因为
由于 如果 假如 虽然 尽管 即使 不过 只是 而是 不是 就是 还有 以便 以免 为了 对于 关于 根据 按照 通过 经过 随着
除了 作为 以上 以下 之间 之中 之后 之前 以后 以前 以来 当中 方面 一些 一个 一种 一样 一般 一切 一直 一定 已经
曾经 正在 将要 可以 可能 能够 应该 应当 需要 必须 不能 不会 没有 非常 十分 更加 比较 特别 尤其 进一步 同时 此外
另外 然后 最后 首先 其次 总之 例如 比如 等等 之一 有些 有的 所有 任何 各种 每个 许多 很多 不同 相关 有关 主要
重要 进行 开展 实现 提出 提供 认为 表示 指出 具有 存在 采用 利用 使用 得到 获得 取得 形成 发生 出现 成为 属于
包括 看到 知道 觉得 感到 希望 要求 问题 情况 工作 方法 结果 目的 影响 作用 意义 过程 内容 方式 水平 能力 条件
基础 研究 分析 发现 结论 目前 现在 当前 近年来 今年 去年 明年 今天 昨天 明天""".split()


def read_idf(path):
    table = {}
    dropped = 0
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.split()
            try:
                idf = float(fields[1]) if len(fields) == 2 else math.nan
            except ValueError:
                idf = math.nan
            if not math.isfinite(idf) or idf < 0:
                dropped += 1
                continue
            table[fields[0]] = idf
    return table, dropped


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    table, dropped = read_idf(sys.argv[2] if len(sys.argv) == 3 else JIEBA_IDF)
    with open(os.path.join(out_dir, "Idf"), "w", encoding="utf-8", newline="\n") as out:
        for word in sorted(table):
            out.write("%s %.4f\n" % (word, table[word]))
    stop_words = sorted(set(ENGLISH) | set(CHINESE))
    with open(os.path.join(out_dir, "StopWords"), "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(word + "\n" for word in stop_words))
    print("Idf: %d words (%d lines dropped); StopWords: %d words" % (len(table), dropped, len(stop_words)))


if __name__ == "__main__":
    main()

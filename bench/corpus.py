#!/usr/bin/env python3
"""Benchmark corpora for tarnel: makes large GB-encoded Chinese and English
texts from word lists and counts their characters and tokens.

  corpus.py chinese OUT MEGABYTES [DICT]   GBK text; words from the word
                                           section of DICT when given
  corpus.py english OUT MEGABYTES          ASCII text
  corpus.py count-chars FILE               GB characters, line ends excluded
  corpus.py count-tokens FILE              white-space separated tokens
"""
import random
import sys

SEED = 20110714

# Common words, written for this benchmark (UTF-8 here, GBK on output).
CHINESE_WORDS = """
我们 你们 他们 今天 明天 昨天 上午 下午 晚上 时间 学校 学生 老师 朋友
工作 问题 发展 经济 社会 国家 城市 农村 人民 政府 企业 市场 技术 科学
研究 计划 会议 讨论 决定 开始 完成 继续 提高 增加 减少 支持 参加 组织
中国 北京 上海 广州 世界 历史 文化 教育 生活 家庭 孩子 父母 医院 医生
火车 汽车 飞机 道路 河流 山区 天气 春天 夏天 秋天 冬天 新闻 报告 数据
重要 主要 基本 一般 特别 非常 已经 正在 可以 应该 需要 希望 认为 知道
看到 听到 发现 表示 提出 进行 实现 建设 改革 合作 服务 管理 质量 安全
的 了 在 是 和 有 也 都 就 不 很 又 把 被 从 向 对 为 这 那 一 个
""".split()

CHINESE_PUNCTUATION = ["，", "、", "；"]
CHINESE_END = ["。", "！", "？"]

ENGLISH_WORDS = """
the a an this that these those some many every each other new old good
small large long short early late quick slow bright dark quiet busy
city river bridge house school market office report meeting plan road
train car letter story idea question answer friend teacher student
family child people government company work time day week year morning
evening weather music book paper window door garden table water light
is was are were has had will would can could should must may
say said make made take took go went come came see saw know knew
find found give gave tell told think thought leave left call called
and but or so because while when after before until if though
in on at by for with from about into over under between through
he she it we they you I his her its our their your my
very quite really almost never always often sometimes already still
""".split()

ENGLISH_NAMES = ["Mr. Brown", "Mrs. Green", "Dr. Smith", "Boston", "London",
                 "Monday", "Friday", "March", "John", "Mary"]
ENGLISH_CONTRACTIONS = ["isn't", "can't", "don't", "won't", "we'll", "he'd",
                        "they're", "I've", "it's", "John's"]


def dict_words(path):
    """The keys of the word section of a POS dictionary (GB bytes)."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")

    def count_at(i):
        fields = lines[i].split() if i < len(lines) else []
        try:
            return int(fields[0]) if fields else 0
        except ValueError:
            return 0

    char_count = max(count_at(0), 0)
    word_line = 1 + char_count
    word_count = max(count_at(word_line), 0)
    words = []
    for line in lines[word_line + 1:word_line + 1 + word_count]:
        fields = line.split()
        if fields:
            words.append(fields[0])
    return words


def chinese_sentence(rng, words, punctuation, ends):
    parts = []
    for _ in range(rng.randint(1, 3)):
        parts.append(b"".join(rng.choice(words) for _ in range(rng.randint(3, 9))))
    joined = b""
    for i, part in enumerate(parts):
        joined += part + (rng.choice(punctuation) if i + 1 < len(parts) else b"")
    return joined + rng.choice(ends)


def english_sentence(rng):
    words = []
    for _ in range(rng.randint(6, 18)):
        roll = rng.random()
        if roll < 0.06:
            words.append(rng.choice(ENGLISH_NAMES))
        elif roll < 0.12:
            words.append(rng.choice(ENGLISH_CONTRACTIONS))
        else:
            words.append(rng.choice(ENGLISH_WORDS))
        if rng.random() < 0.08:
            words[-1] += ","
    words[-1] = words[-1].rstrip(",")
    text = " ".join(words)
    return text[0].upper() + text[1:] + rng.choice([".", ".", ".", "?", "!"])


def write_until(out_path, megabytes, make_line):
    limit = int(megabytes * 1024 * 1024)
    written = 0
    with open(out_path, "wb") as out:
        while written < limit:
            line = make_line() + b"\n"
            out.write(line)
            written += len(line)


def make_chinese(out_path, megabytes, dict_path=None):
    rng = random.Random(SEED)
    words = dict_words(dict_path) if dict_path else []
    if not words:
        words = [w.encode("gbk") for w in CHINESE_WORDS]
    punctuation = [p.encode("gbk") for p in CHINESE_PUNCTUATION]
    ends = [e.encode("gbk") for e in CHINESE_END]
    write_until(out_path, megabytes, lambda: chinese_sentence(rng, words, punctuation, ends))


def make_english(out_path, megabytes):
    rng = random.Random(SEED)
    write_until(out_path, megabytes, lambda: english_sentence(rng).encode("ascii"))


def count_chars(path):
    """Characters of a GB text: a byte with its high bit set starts a two-byte one."""
    count = 0
    with open(path, "rb") as f:
        for line in f:
            line = line.rstrip(b"\r\n")
            i = 0
            while i < len(line):
                i += 2 if line[i] >= 0x80 else 1
                count += 1
    return count


def count_tokens(path):
    with open(path, "rb") as f:
        return sum(len(line.split()) for line in f)


def main(argv):
    if len(argv) >= 4 and argv[1] == "chinese":
        make_chinese(argv[2], float(argv[3]), argv[4] if len(argv) > 4 else None)
    elif len(argv) == 4 and argv[1] == "english":
        make_english(argv[2], float(argv[3]))
    elif len(argv) == 3 and argv[1] == "count-chars":
        print(count_chars(argv[2]))
    elif len(argv) == 3 and argv[1] == "count-tokens":
        print(count_tokens(argv[2]))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

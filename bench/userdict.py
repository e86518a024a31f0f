"""User dictionary benchmark: load time, throughput and accuracy of tarnel's -u.

Called by bench/userdict.sh, which builds tarnel first:

  userdict.py TARNEL DATA_DIR CORPORA_DIR OUT_DIR

- Speed: a 100,000-word dictionary (distinct words of the training splits,
  then joined pairs of them) and a text made of the dev splits; load time is
  the run on an empty input with the dictionary minus the run without it,
  throughput the run on the text against the same run without -u, both
  timed by farm-bench --vs.
- Accuracy: segmentation F1 on the GSDSimp and Weibo dev sets without a user
  dictionary and with an oracle lexicon (the dev set's words that are not
  People's Daily training words), the share of the lexicon's occurrences in
  the gold that come out as one word, and the same for jieba through
  load_userdict.

Everything is written to OUT_DIR (results.json, results.md and the files
the runs used); nothing goes into the source tree.
"""
import json
import os
import re
import shutil
import subprocess
import sys

DICTIONARY_WORDS = 100000
# Bytes of the throughput text.
SPEED_BYTES = 6 * 1024 * 1024
ACCURACY_SETS = (("GSDSimp dev", "zh/gsdsimp/dev.seg.utf8"), ("Weibo dev", "zh/nlpcc2016-weibo/dev.seg.utf8"))
TRAINING_SETS = ("zh/pd1998/train.seg.utf8", "zh/nlpcc2016-weibo/train.seg.utf8", "zh/gsdsimp/train.seg.utf8")
PD_TRAIN = "zh/pd1998/train.seg.utf8"
SPEED_TEXTS = ("zh/pd1998/dev.seg.utf8", "zh/gsdsimp/dev.seg.utf8", "zh/nlpcc2016-weibo/dev.seg.utf8")


def log(message):
    sys.stderr.write(message + "\n")
    sys.stderr.flush()


def read_segmented(path):
    with open(path, encoding="utf-8") as handle:
        return [line.split() for line in handle.read().split("\n") if line.strip()]


def gbk_safe(word):
    try:
        word.encode("gbk")
    except UnicodeEncodeError:
        return False
    return True


def usable(word):
    """A word both tools can be given: GBK characters, not a comment line."""
    return bool(word) and gbk_safe(word) and not word.startswith("#")


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as handle:
        for line in lines:
            handle.write(line + "\n")


# ---------------------------------------------------------------- tarnel runs

def run_tarnel(tarnel, work, args):
    result = subprocess.run([tarnel] + args, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise RuntimeError("tarnel %s failed: %s" % (" ".join(args), result.stderr.decode("utf-8", "replace")[-500:]))


def segment_with_tarnel(tarnel, work, lines, user_dict):
    write_lines(os.path.join(work, "acc-in.txt"), lines)
    args = ["-i", "acc-in.txt", "-o", "acc-out.txt", "-e", "utf8"]
    if user_dict:
        args += ["-u", user_dict]
    run_tarnel(tarnel, work, args)
    with open(os.path.join(work, "acc-out.txt"), encoding="utf-8") as handle:
        return [line.split() for line in handle.read().split("\n")[: len(lines)]]


def segment_with_jieba(lines, user_dict):
    import jieba
    jieba.setLogLevel(60)
    tokenizer = jieba.Tokenizer()
    tokenizer.initialize()
    if user_dict:
        tokenizer.load_userdict(user_dict)
    return [[w for w in tokenizer.cut(line) if not w.isspace()] for line in lines]


# ---------------------------------------------------------------- scoring

def spans(words):
    out = []
    at = 0
    for word in words:
        out.append((at, at + len(word)))
        at += len(word)
    return out


def leftmost_longest(text, lexicon, longest):
    """The occurrences tarnel looks for: from each position the longest word."""
    found = set()
    i = 0
    while i < len(text):
        best = 0
        for length in range(min(longest, len(text) - i), 0, -1):
            if text[i:i + length] in lexicon:
                best = length
                break
        if best:
            found.add((i, i + best))
            i += best
        else:
            i += 1
    return found


def score(gold, system, lexicon):
    longest = max((len(w) for w in lexicon), default=0)
    correct = gold_count = system_count = 0
    occurrences = whole = 0
    clear = clear_whole = 0
    misaligned = 0
    for gold_words, system_words in zip(gold, system):
        text = "".join(gold_words)
        if "".join(system_words) != text:
            misaligned += 1
        gold_spans = spans(gold_words)
        system_spans = set(spans(system_words))
        gold_count += len(gold_spans)
        system_count += len(system_spans)
        correct += sum(1 for s in gold_spans if s in system_spans)
        if not lexicon:
            continue
        matches = leftmost_longest(text, lexicon, longest)
        for word, span in zip(gold_words, gold_spans):
            if word not in lexicon:
                continue
            occurrences += 1
            whole += span in system_spans
            if span in matches:
                clear += 1
                clear_whole += span in system_spans
    precision = correct / system_count if system_count else 0.0
    recall = correct / gold_count if gold_count else 0.0
    f1 = 2 * precision * recall / (precision + recall) if precision + recall else 0.0
    return {"f1": f1, "precision": precision, "recall": recall, "occurrences": occurrences,
            "whole": whole / occurrences if occurrences else None, "clear_occurrences": clear,
            "clear_whole": clear_whole / clear if clear else None, "misaligned_lines": misaligned}


def accuracy(tarnel, work, corpora):
    pd_words = set(w for line in read_segmented(os.path.join(corpora, PD_TRAIN)) for w in line)
    rows = []
    for name, relative in ACCURACY_SETS:
        gold = read_segmented(os.path.join(corpora, relative))
        lines = ["".join(words) for words in gold]
        lexicon = sorted(set(w for words in gold for w in words if w not in pd_words and usable(w)))
        lexicon_path = os.path.join(work, "oracle-%s.txt" % name.split()[0].lower())
        write_lines(lexicon_path, lexicon)
        log("accuracy: %s, %d sentences, oracle lexicon of %d words" % (name, len(gold), len(lexicon)))
        lexicon_set = set(lexicon)
        for system, segment in (("tarnel", lambda d: segment_with_tarnel(tarnel, work, lines, d)),
                                ("jieba", lambda d: segment_with_jieba(lines, d))):
            without = score(gold, segment(None), lexicon_set)
            with_dict = score(gold, segment(lexicon_path), lexicon_set)
            rows.append({"set": name, "system": system, "lexicon_words": len(lexicon), "without": without,
                         "with": with_dict})
    return rows


# ---------------------------------------------------------------- speed

def dictionary_words(corpora):
    seen = set()
    words = []
    sentences = []
    for relative in TRAINING_SETS:
        for line in read_segmented(os.path.join(corpora, relative)):
            sentences.append(line)
            for word in line:
                if len(word) >= 2 and usable(word) and word not in seen:
                    seen.add(word)
                    words.append(word)
    # Joined neighbours stand in for the names and terms of a large user list.
    for line in sentences:
        if len(words) >= DICTIONARY_WORDS:
            break
        for a, b in zip(line, line[1:]):
            pair = a + b
            if usable(pair) and pair not in seen and len(pair) <= 8:
                seen.add(pair)
                words.append(pair)
    return words[:DICTIONARY_WORDS]


def farm_medians(command_a, command_b, work, label, runs):
    """farm-bench's medians of A and B and of their paired ratio A/B, for
    "wall" and "cpu" (processor time, which a busy machine moves less)."""
    cmd = ["farm-bench", "-n", str(runs), "--timeout", "1800", "--vs", command_b, "--"] + command_a
    result = subprocess.run(cmd, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    report = result.stdout.decode("utf-8", "replace")
    with open(os.path.join(work, "farm-%s.txt" % label), "w") as handle:
        handle.write(report)
    figures = {}
    for kind in ("wall", "cpu"):
        for key, pattern in (("a", r"^A %s s\s+\S+\s+(\S+)"), ("b", r"^B %s s\s+\S+\s+(\S+)"),
                             ("ratio", r"^A/B %s\s+\S+\s+(\S+)")):
            found = re.search(pattern % kind, report, re.M)
            if not found:
                raise RuntimeError("farm-bench gave no %s %s:\n%s" % (key, kind, report))
            figures["%s_%s" % (key, kind)] = float(found.group(1))
    return figures


def speed(tarnel, work, corpora):
    words = dictionary_words(corpora)
    write_lines(os.path.join(work, "user-100k.txt"), words)
    text = []
    size = 0
    base = ["".join(line) for relative in SPEED_TEXTS for line in read_segmented(os.path.join(corpora, relative))]
    while size < SPEED_BYTES:
        for line in base:
            text.append(line)
            size += len(line.encode("utf-8")) + 1
    write_lines(os.path.join(work, "speed-in.txt"), text)
    write_lines(os.path.join(work, "empty.txt"), [])
    chars = sum(len(line) for line in text)
    log("speed: %d-word dictionary, %d characters of text" % (len(words), chars))
    plain = [tarnel, "-e", "utf8", "-o", "speed-out.txt"]
    user = plain + ["-u", "user-100k.txt"]
    empty = farm_medians(user + ["-i", "empty.txt"], " ".join(plain + ["-i", "empty.txt"]), work, "load", 15)
    full = farm_medians(user + ["-i", "speed-in.txt"], " ".join(plain + ["-i", "speed-in.txt"]), work, "run", 7)
    figures = {"dictionary_words": len(words), "text_chars": chars, "text_bytes": size, "empty_runs": empty,
               "text_runs": full}
    for kind in ("cpu", "wall"):
        with_dict = full["a_" + kind] - empty["a_" + kind]
        without = full["b_" + kind] - empty["b_" + kind]
        figures[kind] = {"load_seconds": empty["a_" + kind] - empty["b_" + kind],
                         "whole_throughput_ratio": 1.0 / full["ratio_" + kind],
                         "processing_throughput_ratio": without / with_dict,
                         "chars_per_second_with": chars / with_dict, "chars_per_second_without": chars / without}
    return figures


# ---------------------------------------------------------------- report

def percent(value):
    return "n/a" if value is None else "%.2f%%" % (100 * value)


def markdown(results):
    s = results["speed"]
    lines = ["(speed needs farm-bench)", ""] if s is None else [
        "| figure | processor time | wall time |",
        "|---|---|---|",
        "| load time of the %d-word dictionary (empty input, with minus without) | %.3f s | %.3f s |" % (
            s["dictionary_words"], s["cpu"]["load_seconds"], s["wall"]["load_seconds"]),
        "| throughput with / without, processing only | %.3fx | %.3fx |" % (
            s["cpu"]["processing_throughput_ratio"], s["wall"]["processing_throughput_ratio"]),
        "| throughput with / without, whole process (%.1f MB of UTF-8) | %.3fx | %.3fx |" % (
            s["text_bytes"] / 1e6, s["cpu"]["whole_throughput_ratio"], s["wall"]["whole_throughput_ratio"]),
        "| characters per second, with / without | %.0f / %.0f | %.0f / %.0f |" % (
            s["cpu"]["chars_per_second_with"], s["cpu"]["chars_per_second_without"],
            s["wall"]["chars_per_second_with"], s["wall"]["chars_per_second_without"]),
        "",
    ]
    lines += [
        "| set | system | oracle words | F1 without | F1 with | occurrences whole | non-overlapping occurrences whole |",
        "|---|---|---|---|---|---|---|",
    ]
    for row in results["accuracy"]:
        w = row["with"]
        lines.append("| %s | %s | %d | %.2f | %.2f | %s of %d | %s of %d |" % (
            row["set"], row["system"], row["lexicon_words"], 100 * row["without"]["f1"], 100 * w["f1"],
            percent(w["whole"]), w["occurrences"], percent(w["clear_whole"]), w["clear_occurrences"]))
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    tarnel, data, corpora, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    data_link = os.path.join(out, "data")
    if not os.path.exists(data_link):
        os.symlink(os.path.abspath(data), data_link)
    results = {"speed": speed(tarnel, out, corpora) if shutil.which("farm-bench") else None,
               "accuracy": accuracy(tarnel, out, corpora)}
    with open(os.path.join(out, "results.json"), "w") as handle:
        json.dump(results, handle, indent=1)
    text = markdown(results)
    with open(os.path.join(out, "results.md"), "w") as handle:
        handle.write(text)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()

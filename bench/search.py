#!/usr/bin/env python3
"""Search quality and cost of the tarnel FTS5 tokenizer against SQLite's
unicode61 and trigram tokenizers (bench/search.sh runs it).

  search.py MODULE MODELS DEV_SEG TRAIN_SEG WORKDIR [QUERIES [NUMBERS_SEG [HANT_DEV_SEG HANT_TRAIN_SEG]]]

Indexes the lines of DEV_SEG (gold words between spaces, joined for the
index) into one table per tokenizer, each in a database file of its own, on
one thread; then MATCHes QUERIES (default 300) random gold words of 2 to 4
characters as phrases. Per tokenizer: recall over the lines where the query
is a gold word, recall over the lines where it lies inside a longer gold
word (for queries that are words of the training lexicon, TRAIN_SEG),
precision (returned lines that hold the query), index size, build time. tarnel-word is the tokenizer with `mode word`:
documents cut into words alone.

With NUMBERS_SEG (text with numbers and times in ASCII digits, such as
Weibo's), its lines are indexed too and every distinct run of two or more
digits in them is MATCHed: a returned line is a false hit when the query
stands in it only inside a longer number or time (14 in 3.14, 30 in 12:30,
20 in 2024), and the recall is over the lines where it is a number of its own.

With HANT_DEV_SEG and HANT_TRAIN_SEG (the same splits in traditional
characters) the first table is made again over them.
"""
import os
import random
import re
import sqlite3
import sys
import time

SEED = 20260101
TOKENIZERS = [
    ("tarnel", "tarnel models '{models}'"),
    ("tarnel-word", "tarnel mode word models '{models}'"),
    ("unicode61", "unicode61"),
    ("trigram", "trigram"),
]


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.split() for line in f if line.strip()]


def build(module, directive, lines, path):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.enable_load_extension(True)
    db.load_extension(module)
    db.execute("CREATE VIRTUAL TABLE docs USING fts5(body, tokenize=\"%s\")" % directive)
    texts = ["".join(words) for words in lines]
    start = time.perf_counter()
    with db:
        db.executemany("INSERT INTO docs(rowid, body) VALUES (?, ?)", enumerate(texts))
        db.execute("INSERT INTO docs(docs) VALUES ('optimize')")
    seconds = time.perf_counter() - start
    db.execute("VACUUM")
    return db, seconds, os.path.getsize(path)


def matches(db, query):
    try:
        return {row[0] for row in db.execute("SELECT rowid FROM docs WHERE docs MATCH ?", ('"%s"' % query,))}
    except sqlite3.OperationalError:
        return set()


def own_number(query):
    """The query as a number of its own: no digit, decimal point or colon of a longer number next to it."""
    return re.compile(r"(?<![0-9])(?<![0-9][.:])%s(?![0-9])(?![.:][0-9])" % re.escape(query))


def number_hits(module, models, numbers_path, work):
    texts = ["".join(words) for words in read_lines(numbers_path)]
    queries = sorted({run for text in texts for run in re.findall(r"[0-9]{2,}", text)})
    own = {q: {i for i, t in enumerate(texts) if own_number(q).search(t)} for q in queries}
    print()
    print("numbers: %d lines of %s, %d queries (the distinct runs of two or more digits)"
          % (len(texts), os.path.basename(numbers_path), len(queries)))
    print("| tokenizer | recall (number of its own) | returned | false hits (inside a longer number or time) |")
    print("|---|---|---|---|")
    for name, directive in TOKENIZERS:
        db, _, _ = build(module, directive.format(models=models), [[t] for t in texts],
                         os.path.join(work, name + "-numbers.db"))
        found = relevant = returned = false = 0
        for q in queries:
            rows = matches(db, q)
            returned += len(rows)
            false += len(rows - own[q])
            found += len(rows & own[q])
            relevant += len(own[q])
        db.close()
        print("| %s | %.3f | %d | %d |" % (name, found / max(relevant, 1), returned, false))


def quality(module, models, dev_path, train_path, work, count):
    lines = read_lines(dev_path)
    texts = ["".join(words) for words in lines]
    lexicon = {w for words in read_lines(train_path) for w in words}
    gold = sorted({w for words in lines for w in words if 2 <= len(w) <= 4 and all(c >= "\u4e00" for c in w)})
    queries = random.Random(SEED).sample(gold, count)
    as_word = {q: set() for q in queries}
    inside = {q: set() for q in queries}
    for i, words in enumerate(lines):
        for w in words:
            if w in as_word:
                as_word[w].add(i)
        for q in queries:
            if any(q in w and q != w for w in words):
                inside[q].add(i)
    chars = sum(len(t) for t in texts)
    print("lines: %d, characters: %d, queries: %d (%d of the training lexicon)"
          % (len(lines), chars, count, sum(q in lexicon for q in queries)))
    print("| tokenizer | recall (gold word) | recall (inside a longer word) | precision | index | build | characters/s |")
    print("|---|---|---|---|---|---|---|")
    for name, directive in TOKENIZERS:
        db, seconds, size = build(module, directive.format(models=models), lines,
                                  os.path.join(work, name + "-" + os.path.basename(dev_path) + ".db"))
        found_word = relevant_word = found_inside = relevant_inside = returned = right = 0
        for q in queries:
            rows = matches(db, q)
            returned += len(rows)
            right += sum(q in texts[r] for r in rows)
            found_word += len(rows & as_word[q])
            relevant_word += len(as_word[q])
            if q in lexicon:
                found_inside += len(rows & inside[q])
                relevant_inside += len(inside[q])
        db.close()
        print("| %s | %.3f | %.3f | %s | %.2f MB | %.2f s | %.0f k |" % (
            name, found_word / max(relevant_word, 1), found_inside / max(relevant_inside, 1),
            "%.4f" % (right / returned) if returned else "-", size / 1e6, seconds, chars / seconds / 1000))


def main():
    module, models, dev_path, train_path, work = sys.argv[1:6]
    count = int(sys.argv[6]) if len(sys.argv) > 6 else 300
    quality(module, models, dev_path, train_path, work, count)
    if len(sys.argv) > 7:
        number_hits(module, models, sys.argv[7], work)
    if len(sys.argv) > 9:
        print()
        print("traditional: %s" % os.path.basename(sys.argv[8]))
        quality(module, models, sys.argv[8], sys.argv[9], work, count)


if __name__ == "__main__":
    main()

"""Keyword benchmark: tarnel's keywords against jieba's extract_tags and textrank.

Called by bench/keywords.sh with a Python that imports both tarnel and
jieba (Debian python3-jieba):

  keywords.py CORPORA_DIR OUT_DIR

- Accuracy: the 1,000 CSL abstracts of zh/csl-keywords (title, a line
  break, abstract), each method's top 10 against the authors' keywords by
  exact string match: micro precision, recall and F1 at k = 5 and 10.
- General text: the top 5 of each method for the first 20 articles of
  People's Daily dev (zh/pd1998, the article's sentences joined).
- Speed: TF-IDF keywords (top 20) of every document of a 10 MB text
  (the CSL documents and the People's Daily articles, repeated), one
  thread each, the first call (jieba's loading) left out.

The figures are printed and written to OUT_DIR/results.md.
"""
import os
import sys
import time

import jieba
import jieba.analyse
import tarnel

SPEED_BYTES = 10 * 1024 * 1024


def read_csl(corpora):
    folder = os.path.join(corpora, "zh", "csl-keywords")
    with open(os.path.join(folder, "docs.txt"), encoding="utf-8") as lines:
        docs = [line.rstrip("\n").split("\t", 1) for line in lines]
    with open(os.path.join(folder, "keywords.txt"), encoding="utf-8") as lines:
        gold = [set(line.rstrip("\n").split("\t")) for line in lines]
    return [title + "\n" + abstract for title, abstract in docs], gold


def read_articles(corpora):
    folder = os.path.join(corpora, "zh", "pd1998")
    articles = {}
    with open(os.path.join(folder, "dev.ids"), encoding="utf-8") as ids, \
            open(os.path.join(folder, "dev.seg.utf8"), encoding="utf-8") as lines:
        for article_id, line in zip(ids, lines):
            article = article_id.strip().rsplit("-", 1)[0]
            articles.setdefault(article, []).append(line.strip().replace(" ", ""))
    return ["\n".join(sentences) for sentences in articles.values()]


def methods():
    zh = tarnel.Chinese()
    return [
        ("tarnel tfidf", lambda text, k: [w for w, _ in zh.keywords(text, k, method="tfidf")]),
        ("jieba extract_tags", lambda text, k: jieba.analyse.extract_tags(text, topK=k)),
        ("tarnel textrank", lambda text, k: [w for w, _ in zh.keywords(text, k, method="textrank")]),
        ("jieba textrank", lambda text, k: jieba.analyse.textrank(text, topK=k)),
    ]


def scores(predictions, gold, k):
    hits = predicted = wanted = 0
    for words, keywords in zip(predictions, gold):
        words = words[:k]
        hits += len(set(words) & keywords)
        predicted += len(words)
        wanted += len(keywords)
    precision = hits / predicted if predicted else 0.0
    recall = hits / wanted
    f1 = 2 * precision * recall / (precision + recall) if hits else 0.0
    return precision, recall, f1


def accuracy(corpora, report):
    docs, gold = read_csl(corpora)
    report.append("## CSL abstracts: authors' keywords, exact match (%d documents)\n" % len(docs))
    report.append("| method | P@5 | R@5 | F1@5 | P@10 | R@10 | F1@10 |")
    report.append("|---|---|---|---|---|---|---|")
    for name, extract in methods():
        predictions = [extract(doc, 10) for doc in docs]
        row = scores(predictions, gold, 5) + scores(predictions, gold, 10)
        report.append("| %s | %s |" % (name, " | ".join("%.3f" % value for value in row)))
    report.append("")


def general_text(corpora, report):
    articles = read_articles(corpora)[:20]
    report.append("## People's Daily dev: the top 5 of the first 20 articles\n")
    named = methods()
    report.append("| article | " + " | ".join(name for name, _ in named) + " |")
    report.append("|---|" + "---|" * len(named))
    for article in articles:
        title = article.split("\n", 1)[0][:16]
        cells = [" ".join(extract(article, 5)) for _, extract in named]
        report.append("| %s | %s |" % (title, " | ".join(cells)))
    report.append("")


def speed(corpora, report):
    docs, _ = read_csl(corpora)
    docs += read_articles(corpora)
    text = []
    size = 0
    while size < SPEED_BYTES:
        for doc in docs:
            text.append(doc)
            size += len(doc.encode("utf-8"))
            if size >= SPEED_BYTES:
                break
    report.append("## Speed: TF-IDF top 20 of %d documents, %.1f MB, one thread\n" % (len(text), size / 2 ** 20))
    report.append("| method | seconds | MB/s |")
    report.append("|---|---|---|")
    timings = {}
    for name, extract in methods():
        if "textrank" in name:
            continue
        extract(docs[0], 20)
        start = time.perf_counter()
        for doc in text:
            extract(doc, 20)
        timings[name] = time.perf_counter() - start
        report.append("| %s | %.2f | %.2f |" % (name, timings[name], size / 2 ** 20 / timings[name]))
    report.append("\ntarnel is %.2f times as fast as jieba.\n" % (timings["jieba extract_tags"] / timings["tarnel tfidf"]))


def main():
    corpora, out = sys.argv[1], sys.argv[2]
    jieba.setLogLevel(60)
    report = ["# Keywords: tarnel and jieba %s\n" % jieba.__version__]
    accuracy(corpora, report)
    general_text(corpora, report)
    speed(corpora, report)
    text = "\n".join(report)
    print(text)
    with open(os.path.join(out, "results.md"), "w", encoding="utf-8") as results:
        results.write(text + "\n")


if __name__ == "__main__":
    main()

"""NLTK harness: Treebank tokenization, and the averaged perceptron tagger.

usage: peer_nltk.py tok|tokpos|tag IN.utf8 OUT.utf8
  tok     raw lines -> tokens
  tokpos  raw lines -> tokens -> word/TAG
  tag     lines of gold tokens (space separated) -> word/TAG
The tagger model is found through NLTK_DATA.
"""
import peerio

TASKS = ("tok", "tokpos", "tag")


def load(task):
    from nltk.tokenize import TreebankWordTokenizer
    tokenize = TreebankWordTokenizer().tokenize
    if task == "tok":
        return tokenize, None
    # nltk.pos_tag builds a new PerceptronTagger (and reloads its model) on
    # every call; building it once is what pos_tag does per sentence.
    from nltk.tag import PerceptronTagger
    return tokenize, PerceptronTagger().tag


def tokens_of(task, tokenize, line):
    if task == "tag":
        return line.split()
    return tokenize(line)


def process(task, tokenize, tag, lines):
    out = []
    words = 0
    for line in lines:
        tokens = tokens_of(task, tokenize, line)
        words += len(tokens)
        if tag is None:
            out.append(" ".join(tokens))
        else:
            out.append(" ".join(word + "/" + pos for word, pos in tag(tokens)))
    return out, words


def main():
    task, in_path, out_path = peerio.arguments(TASKS)
    start = peerio.clock()
    tokenize, tag = load(task)
    load_seconds = peerio.clock() - start
    lines = peerio.read_lines(in_path)
    start = peerio.clock()
    out, words = process(task, tokenize, tag, lines)
    seconds = peerio.clock() - start
    peerio.write_lines(out_path, out)
    peerio.report("nltk", task, lines, words, seconds, load_seconds)


if __name__ == "__main__":
    main()

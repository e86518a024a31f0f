#!/usr/bin/env python3
"""The entity lines that tarnel's entity models train on and are scored on.

    tools/entity-lines.py words IOB2 > WORDS     the gold words of each sentence of a
                                                 Universal NER file, space-separated
    tools/entity-lines.py text IOB2 > TEXT       its raw sentences (the "# text" lines)
    tools/entity-lines.py entities IOB2 TAGGED > CORPUS.ner
                                               the bracketed entity lines: the words of TAGGED
                                               (a word/tag line per sentence, as tarnel -t pos
                                               or tarnel-engtag writes them for WORDS) with the
                                               entities of IOB2 ("[Barack/NNP Obama/NNP]PER")

    tools/entity-lines.py project GOLD.ner TAGGED > CORPUS.ner
                                               the entities of GOLD.ner (bracketed lines, as
                                               tarnel-train pd-entities writes them) over the
                                               words of TAGGED, the segpos output for the same
                                               text: an entity whose ends are no word ends
                                               there is left out, a line whose text differs too

An I- tag that continues no entity of its type opens one. The files are UTF-8.
"""
import sys


def sentences(path):
    """Each sentence of an .iob2 file as (text, words, tags)."""
    text, words, tags = "", [], []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if line.startswith("# text = "):
                text = line[len("# text = "):]
            elif line.startswith("#"):
                continue
            elif not line.strip():
                if words:
                    yield text, words, tags
                text, words, tags = "", [], []
            else:
                fields = line.split("\t")
                words.append(fields[1])
                tags.append(fields[2])
    if words:
        yield text, words, tags


def entities(tags):
    """The (begin, end, type) of each entity of an IOB2 tag list."""
    found, begin, kind = [], None, None
    for k, tag in enumerate(tags + ["O"]):
        continues = begin is not None and tag == "I-" + kind
        if begin is not None and not continues:
            found.append((begin, k, kind))
            begin = None
        if tag != "O" and not continues:
            begin, kind = k, tag[2:]
    return found


def bracketed(tokens, spans):
    """The entity line of word/tag tokens."""
    out = list(tokens)
    for begin, end, kind in spans:
        out[begin] = "[" + out[begin]
        out[end - 1] = out[end - 1] + "]" + kind
    return "".join(token + " " for token in out)


def bracket_spans(line):
    """The text of a bracketed line without white space and its entities as (begin, end, type) of characters."""
    text, spans, start = "", [], None
    for token in line.split():
        word, tag = token.rsplit("/", 1)
        if len(word) > 1 and word.startswith("["):
            word, start = word[1:], len(text)
        text += word
        if "]" in tag and start is not None:
            spans.append((start, len(text), tag.split("]", 1)[1]))
            start = None
    return text, spans


def projected(gold, tagged):
    """The line of tagged (word/tag tokens) with the entities of gold whose ends are word ends."""
    text, spans = bracket_spans(gold)
    tokens = tagged.split()
    ends, position = {}, 0
    starts = {}
    for k, token in enumerate(tokens):
        starts[position] = k
        position += len(token.rsplit("/", 1)[0])
        ends[position] = k + 1
    if position != len(text):
        return None
    kept = [(starts[b], ends[e], kind) for b, e, kind in spans if b in starts and e in ends]
    return bracketed(tokens, kept)


def main(argv):
    if len(argv) == 3 and argv[1] in ("words", "text"):
        for text, words, _ in sentences(argv[2]):
            print(" ".join(words) if argv[1] == "words" else text)
        return 0
    if len(argv) == 4 and argv[1] == "entities":
        with open(argv[3], encoding="utf-8") as tagged:
            for (_, words, tags), line in zip(sentences(argv[2]), tagged):
                tokens = line.split()
                if [token.rsplit("/", 1)[0] for token in tokens] != words:
                    sys.exit("the tagged words differ from the corpus: " + line.strip())
                print(bracketed(tokens, entities(tags)))
        return 0
    if len(argv) == 4 and argv[1] == "project":
        with open(argv[2], encoding="utf-8") as gold, open(argv[3], encoding="utf-8") as tagged:
            for gold_line, tagged_line in zip(gold, tagged):
                line = projected(gold_line, tagged_line)
                if line is not None:
                    print(line)
        return 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

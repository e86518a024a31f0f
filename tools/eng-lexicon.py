#!/usr/bin/python3
"""Builds the English tagger's lexicon (the model file EngLexicon) from
WordNet 3.0 (Debian package wordnet-base, WordNet licence) and, optionally,
POS-tagged corpora of word/TAG tokens (MASC's masc.pos.txt).

Usage: eng-lexicon.py OUT_FILE [--wordnet DIR] [TAGGED_CORPUS...]

DIR defaults to /usr/share/wordnet.  A line of the output is a lower-cased
word, its WordNet classes and its corpus tags, each a "+"-joined sorted list
or "-" for none; the first line is the count of those lines.  The classes
are n, v, a and r for a lemma of the noun, verb, adjective and adverb index,
and for the inflected forms the regular rules and WordNet's exception lists
give: ns (plural), vs (third person), ved (past), ving (participle), ar and
as (comparative, superlative).  A corpus tag is kept when the word has it
at least twice and in a tenth or more of its tokens.  Words with spaces,
digits alone or more than 40 bytes are left out.
"""
import collections
import os
import sys

VOWELS = set("aeiou")


def plural(word):
    if word.endswith(("s", "x", "z", "ch", "sh")):
        return [word + "es"]
    if word.endswith("y") and len(word) > 1 and word[-2] not in VOWELS:
        return [word[:-1] + "ies"]
    return [word + "s"]


def doubles(word):
    """Whether a verb or adjective doubles its last consonant (stop, big)."""
    return (len(word) >= 3 and word[-1] not in VOWELS and word[-1] not in "wxy"
            and word[-2] in VOWELS and word[-3] not in VOWELS)


def verb_forms(word):
    forms = {"vs": plural(word)}
    if word.endswith("e"):
        forms["ved"] = [word + "d"]
        forms["ving"] = [word[:-1] + "ing"]
    elif word.endswith("y") and len(word) > 1 and word[-2] not in VOWELS:
        forms["ved"] = [word[:-1] + "ied"]
        forms["ving"] = [word + "ing"]
    else:
        forms["ved"] = [word + "ed"]
        forms["ving"] = [word + "ing"]
        if doubles(word):
            forms["ved"].append(word + word[-1] + "ed")
            forms["ving"].append(word + word[-1] + "ing")
    return forms


def adjective_forms(word):
    if word.endswith("e"):
        return {"ar": [word + "r"], "as": [word + "st"]}
    if word.endswith("y") and len(word) > 1 and word[-2] not in VOWELS:
        return {"ar": [word[:-1] + "ier"], "as": [word[:-1] + "iest"]}
    stem = word + word[-1] if doubles(word) else word
    return {"ar": [stem + "er"], "as": [stem + "est"]}


def kept(word):
    return "_" not in word and " " not in word and len(word) <= 40 and not word.isdigit()


def read_index(path):
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith(" "):
                continue
            word = line.split(" ", 1)[0]
            if kept(word):
                yield word


def wordnet_classes(directory):
    classes = collections.defaultdict(set)
    lemmas = {}
    for name, code in (("noun", "n"), ("verb", "v"), ("adj", "a"), ("adv", "r")):
        lemmas[code] = list(read_index(os.path.join(directory, "index." + name)))
        for word in lemmas[code]:
            classes[word].add(code)
    rules = {"n": lambda w: {"ns": plural(w)}, "v": verb_forms, "a": adjective_forms}
    for code, rule in rules.items():
        for word in lemmas[code]:
            if "-" in word or not word.isalpha():
                continue
            for form_class, forms in rule(word).items():
                for form in forms:
                    classes[form].add(form_class)
    exceptions = {"noun": "ns", "verb": "ved", "adj": "ar"}
    for name, code in exceptions.items():
        with open(os.path.join(directory, name + ".exc"), encoding="latin-1") as f:
            for line in f:
                form = line.split(" ", 1)[0]
                if kept(form):
                    classes[form].add(code)
    return classes


def corpus_tags(paths):
    counts = collections.defaultdict(collections.Counter)
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                for token in line.split():
                    word, slash, tag = token.rpartition("/")
                    if slash and word and tag:
                        counts[word.lower()][tag] += 1
    tags = {}
    for word, counter in counts.items():
        total = sum(counter.values())
        chosen = sorted(t for t, n in counter.items() if n >= 2 and n * 10 >= total)
        if chosen and kept(word) and "+" not in word:
            tags[word] = chosen
    return tags


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1]
    rest = argv[2:]
    directory = "/usr/share/wordnet"
    if rest[:1] == ["--wordnet"]:
        directory = rest[1]
        rest = rest[2:]
    classes = wordnet_classes(directory)
    tags = corpus_tags(rest)
    words = sorted(w for w in set(classes) | set(tags) if w.isprintable() and w.strip() == w)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("%d\n" % len(words))
        for word in words:
            c = "+".join(sorted(classes.get(word, ()))) or "-"
            t = "+".join(tags.get(word, ())) or "-"
            f.write("%s %s %s\n" % (word, c, t))
    print("%s: %d words" % (out, len(words)), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""Builds tarnel's lexicon (the model file Lexicon) from word lists such as
jieba's dict.txt (Debian package python3-jieba, MIT licence).

Usage: lexicon.py OUT_FILE LIST...

A list holds one word per line, optionally followed by a frequency and a POS
tag, separated by white space.  Words of two characters or more are kept
when every character is a GBK character (the engine's own text); a word in
several lists keeps the highest frequency and the first tag.  Tags are
mapped onto the People's Daily tagset (nrt -> nr, ng -> Ng, uj -> u, ...).

The file is a trie in breadth-first order, little-endian:
  "tarnel-lexicon 1\\n"
  int32 tag count, then each tag: int32 length, its bytes
  int32 node count, then per node 6 bytes:
    uint16 code of its character (an ASCII byte, or the two GBK bytes, lead
    byte high), uint8 tag (0: not a word; 255: a word without tag; else the
    tag's index + 1), uint8 frequency bucket, uint16 child count
The root is node 0 (code 0); the children of each node follow those of the
nodes before it, sorted by code.
"""
import math
import struct
import sys

MAGIC = b"tarnel-lexicon 1\n"
NO_TAG = 255
# jieba's tags that the People's Daily tagset writes otherwise.
TAG_MAP = {
    "nrt": "nr", "nrfg": "nr", "ng": "Ng", "vg": "Vg", "ag": "Ag", "dg": "Dg", "tg": "Tg", "mg": "Mg",
    "rg": "Rg", "yg": "Yg", "zg": "z", "mq": "m", "vq": "v", "vi": "v", "rr": "r", "rz": "r", "df": "d",
    "uj": "u", "ul": "u", "ud": "u", "ug": "u", "uv": "u", "uz": "u", "eng": "nx", "x": "nx",
}


def codes_of(word):
    """The character codes of word, or None when GBK lacks one of its characters."""
    codes = []
    for ch in word:
        try:
            b = ch.encode("gbk")
        except UnicodeEncodeError:
            return None
        codes.append(b[0] if len(b) == 1 else (b[0] << 8) | b[1])
    return codes


def frequency_bucket(freq):
    return 0 if freq < 1 else min(15, int(math.log2(freq)))


def read_lists(paths):
    words = {}
    for path in paths:
        with open(path, encoding="utf-8") as lines:
            for number, line in enumerate(lines, 1):
                fields = line.split()
                if not fields:
                    continue
                word = fields[0]
                freq = 1
                tag = None
                for field in fields[1:3]:
                    if field.isdigit():
                        freq = int(field)
                    else:
                        tag = TAG_MAP.get(field, field)
                codes = codes_of(word)
                if codes is None or len(codes) < 2:
                    continue
                key = tuple(codes)
                old = words.get(key)
                if old is None:
                    words[key] = (freq, tag)
                else:
                    words[key] = (max(old[0], freq), old[1] if old[1] is not None else tag)
    return words


def build(words):
    tags = sorted({tag for _, tag in words.values() if tag is not None})
    if len(tags) >= NO_TAG:
        sys.exit("lexicon.py: more than %d tags" % (NO_TAG - 1))
    tag_index = {tag: i + 1 for i, tag in enumerate(tags)}
    trie = {}
    for codes, (freq, tag) in words.items():
        node = trie
        for code in codes:
            node = node.setdefault(code, {})
        node[None] = (tag_index[tag] if tag is not None else NO_TAG, frequency_bucket(freq))
    nodes = []
    queue = [(0, trie)]
    head = 0
    while head < len(queue):
        code, node = queue[head]
        head += 1
        tag, bucket = node.get(None, (0, 0))
        children = sorted(c for c in node if c is not None)
        if len(children) > 0xFFFF:
            sys.exit("lexicon.py: a node with more than 65535 children")
        nodes.append(struct.pack("<HBBH", code, tag, bucket, len(children)))
        queue.extend((c, node[c]) for c in children)
    return tags, nodes


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    tags, nodes = build(read_lists(sys.argv[2:]))
    with open(sys.argv[1], "wb") as out:
        out.write(MAGIC)
        out.write(struct.pack("<i", len(tags)))
        for tag in tags:
            name = tag.encode("ascii")
            out.write(struct.pack("<i", len(name)) + name)
        out.write(struct.pack("<i", len(nodes)))
        out.write(b"".join(nodes))


if __name__ == "__main__":
    main()

"""Put a system's output back onto the exact characters of its input.

Scoring needs the system text and the gold text to be the same once spaces
are removed. Some tools change characters (quotes become `` and '', markup
is dropped, a character outside the GB range comes back as "?"), so each
output line is aligned to its input line and every token takes the input
characters it covers. Tokens left empty are dropped.
"""
import difflib
import re

# Only ASCII white space separates words: U+3000 and the like are text.
WHITESPACE = re.compile(r"[ \t\r\n\v\f]+")


def words_of(line):
    return [word for word in WHITESPACE.split(line) if word]


def split_tagged(piece):
    word, slash, tag = piece.rpartition("/")
    if not slash or not word:
        return piece, ""
    return word, tag


def parse_line(line, tagged):
    pieces = words_of(line)
    if not tagged:
        return [(piece, "") for piece in pieces]
    return [split_tagged(piece) for piece in pieces]


def position_map(produced, original):
    """For every offset in `produced`, the matching offset in `original`."""
    mapping = [0] * (len(produced) + 1)
    matcher = difflib.SequenceMatcher(None, produced, original, autojunk=False)
    for op, i1, i2, j1, j2 in matcher.get_opcodes():
        for i in range(i1, i2):
            if op == "equal":
                mapping[i] = j1 + (i - i1)
            else:
                mapping[i] = j1 + (i - i1) * (j2 - j1) // (i2 - i1)
    mapping[len(produced)] = len(original)
    if produced:
        mapping[0] = 0
    return mapping


def align_tokens(tokens, original):
    """tokens: [(word, tag)]; original: the input line without white space."""
    produced = "".join(word for word, _ in tokens)
    if produced == original:
        return tokens, False
    if not tokens:
        return ([(original, "X")] if original else []), bool(original)
    mapping = position_map(produced, original)
    aligned = []
    offset = 0
    for word, tag in tokens:
        start, end = mapping[offset], mapping[offset + len(word)]
        offset += len(word)
        if end > start:
            aligned.append((original[start:end], tag))
    return aligned, True


def format_tokens(tokens, tagged):
    if tagged:
        return " ".join(word + "/" + (tag or "X") for word, tag in tokens)
    return " ".join(word for word, _ in tokens)


def restore_file(sys_lines, original_lines, tagged):
    """Returns the restored lines and how many lines needed alignment."""
    restored = []
    changed = 0
    for index, original in enumerate(original_lines):
        line = sys_lines[index] if index < len(sys_lines) else ""
        tokens, was_changed = align_tokens(parse_line(line, tagged), "".join(words_of(original)))
        changed += was_changed
        restored.append(format_tokens(tokens, tagged))
    return restored, changed

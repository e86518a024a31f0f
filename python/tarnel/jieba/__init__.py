"""jieba's calls over tarnel: change `import jieba` to `import tarnel.jieba as jieba`.

    import tarnel.jieba as jieba
    jieba.lcut("我来到北京清华大学")                 # ['我', '来到', '北京', '清华大学']
    jieba.lcut("我来到北京清华大学", cut_all=True)   # every dictionary word in the text
    jieba.lcut_for_search("小明硕士毕业于中国科学院计算所")
    list(jieba.tokenize("永和服装饰品有限公司"))    # [(word, start, end), ...]
    jieba.load_userdict("userdict.txt")             # word [frequency] [tag] per line
    jieba.add_word("石墨烯"); jieba.del_word("自定义词")

The functions work on one analyser of the shipped Chinese models, loaded on
first use (initialize() loads it at once), of its own: its words do not
reach tarnel.cut. It may be called from any number of threads; each call
runs on an analyser of its own over the one loaded model set.

What differs from jieba: `HMM` is accepted and has no effect (the models
find unknown words themselves); white space gives no words; a text of
several lines is analysed line by line. A word added without a frequency
always comes out whole; with one it is a likely word of that strength that
the context may still split. jieba's calls that have no counterpart here
(suggest_freq, set_dictionary, enable_parallel, Tokenizer, ...) raise
NotImplementedError naming the tarnel way.
"""
import os
import re
import warnings

import tarnel

__all__ = ["add_word", "cut", "cut_for_search", "del_word", "initialize", "lcut", "lcut_for_search",
           "load_userdict", "tokenize"]

# The module's own analyser, loaded on first use.
_default = tarnel._Lazy()


def initialize():
    """Loads the models now rather than on the first call."""
    _default()


def _text(sentence):
    """jieba takes bytes too: UTF-8, else GBK."""
    if isinstance(sentence, (bytes, bytearray)):
        try:
            return bytes(sentence).decode("utf-8")
        except UnicodeDecodeError:
            return bytes(sentence).decode("gbk")
    return sentence


def _no_paddle(use_paddle):
    if use_paddle:
        raise NotImplementedError("tarnel.jieba has no paddle mode: its models are the ones tarnel.Chinese() loads "
                                  "(model_dir=tarnel.shipped_models(...) picks another set)")


def cut(sentence, cut_all=False, HMM=True, use_paddle=False):
    """The words of sentence, a generator. cut_all=True is the full mode: every word of two or more
    characters of the dictionaries found in the text, overlaps and all, by position, and each character
    none of them covers. HMM has no effect."""
    _no_paddle(use_paddle)
    text = _text(sentence)
    analyser = _default()
    return iter(analyser.cut_all(text) if cut_all else analyser.cut(text))


def lcut(sentence, cut_all=False, HMM=True, use_paddle=False):
    """cut() as a list."""
    return list(cut(sentence, cut_all, HMM, use_paddle))


def cut_for_search(sentence, HMM=True):
    """The words of sentence for a search index, a generator: each word after the dictionary words
    inside it. HMM has no effect."""
    return iter(_default().cut_for_search(_text(sentence)))


def lcut_for_search(sentence, HMM=True):
    """cut_for_search() as a list."""
    return list(cut_for_search(sentence, HMM))


def tokenize(unicode_sentence, mode="default", HMM=True):
    """The words of a str as (word, start, end), a generator; mode='search' adds the dictionary words
    inside each word before it. HMM has no effect."""
    if not isinstance(unicode_sentence, str):
        raise ValueError("jieba: the input parameter should be unicode.")
    return iter(_default().tokenize(unicode_sentence, mode=mode))


def add_word(word, freq=None, tag=None):
    """With no freq a user word, which always comes out whole (tagged tag when given); with a freq a
    likely word of that strength (the frequency of jieba's dictionary), which the context may still
    split. A tag the models lack (jieba's eng, say) is left out with a warning. Raises ValueError for
    a bad word or a negative freq."""
    if freq is not None:
        _default().add_lexicon_word(word, int(freq), tag or "")
        return
    try:
        _default().add_word(word, tag)
    except ValueError:
        if tag is None:
            raise
        _default().add_word(word)
        warnings.warn("tarnel.jieba: the models have no tag %r; %r was added without one" % (tag, word),
                      stacklevel=2)


def del_word(word):
    """The word never comes out whole, even where the models know it; add_word(word) brings it back."""
    _default().del_word(word)


def load_userdict(f):
    """Adds the words of a UTF-8 file (a path or a file object), one per line in jieba's format: the
    word, then optionally a frequency, then optionally a tag, as add_word(word, freq, tag). Raises
    ValueError naming the file and line of a bad entry."""
    if isinstance(f, (str, bytes, os.PathLike)):
        with open(f, "rb") as opened:
            _add_lines(opened, os.fsdecode(f))
    else:
        _add_lines(f, getattr(f, "name", repr(f)))


# jieba's own: a word (which may hold spaces), then optionally a frequency, then optionally a tag.
_ENTRY = re.compile(r"^((?:[^\s]+\s??)+?)(?:\s+(\d+))?(?:\s+([a-z]+))?$")


def _add_lines(lines, name):
    for number, line in enumerate(lines, 1):
        if isinstance(line, bytes):
            line = line.decode("utf-8")
        line = line.lstrip("\ufeff").strip()
        if not line:
            continue
        entry = _ENTRY.match(line)
        if entry is None:
            raise ValueError("%s:%d: not a word, a frequency and a tag: %r" % (name, number, line))
        word, freq, tag = entry.groups()
        if any(c.isspace() for c in word):
            warnings.warn("%s:%d: %r left out: white space always ends a word" % (name, number, word),
                          stacklevel=3)
            continue
        try:
            add_word(word, freq, tag)
        except ValueError as error:
            raise ValueError("%s:%d: %s" % (name, number, error)) from None


def _unsupported(call, way):
    def refuse(*args, **kwargs):
        raise NotImplementedError("tarnel.jieba has no %s: %s" % (call, way))
    refuse.__name__ = call
    refuse.__doc__ = "Not in tarnel.jieba: raises NotImplementedError. " + way
    return refuse


suggest_freq = _unsupported(
    "suggest_freq", "add_word(word) keeps a word whole, del_word(word) splits it, "
    "add_word(word, freq) makes it likelier")
set_dictionary = _unsupported(
    "set_dictionary", "load another model set with tarnel.Chinese(model_dir=...), or add words with load_userdict()")
enable_parallel = _unsupported(
    "enable_parallel", "tarnel.Chinese().pipe(texts, threads=N) analyses on N threads over one model set")
disable_parallel = _unsupported("disable_parallel", "calls run in the caller's thread; see tarnel.Chinese().pipe()")
Tokenizer = _unsupported(
    "Tokenizer", "tarnel.Chinese(user_dict=..., lexicon=..., model_dir=...) is an analyser of its own, "
    "with the methods cut, cut_all, cut_for_search, tokenize, tag, add_word and del_word")


# As `import jieba` users reach them after `import jieba.posseg` or `import jieba.analyse`.
from . import analyse, posseg  # noqa: E402

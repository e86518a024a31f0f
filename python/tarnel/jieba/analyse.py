"""jieba.analyse over tarnel: `import tarnel.jieba.analyse`.

    tarnel.jieba.analyse.extract_tags(text, topK=20, withWeight=False, allowPOS=())
    tarnel.jieba.analyse.textrank(text, topK=20, withWeight=False, allowPOS=("ns", "n", "vn", "v"))
    tarnel.jieba.analyse.set_stop_words("stop_words.txt")
    tarnel.jieba.analyse.set_idf_path("idf.txt")

The keywords come from the analyser of tarnel.jieba, so its user words count
too. topK None or 0 gives every candidate; a negative topK raises
ValueError. allowPOS names tags of the model set (PKU for the shipped one);
empty allows every tag.
"""
import tarnel.jieba as _jieba
from . import _text, _unsupported

__all__ = ["extract_tags", "set_idf_path", "set_stop_words", "textrank"]


def _keywords(sentence, topK, withWeight, allowPOS, withFlag, method):
    if withFlag:
        raise NotImplementedError("tarnel.jieba.analyse has no withFlag: tarnel.jieba.posseg.cut() gives the tags")
    k = 0 if topK is None else topK
    allow = list(allowPOS) if allowPOS else None
    found = _jieba._default().keywords(_text(sentence), k=k, method=method, allow_pos=allow)
    return found if withWeight else [word for word, _ in found]


def extract_tags(sentence, topK=20, withWeight=False, allowPOS=(), withFlag=False):
    """The topK keywords of sentence by TF-IDF, best first: words, or (word, weight) with withWeight."""
    return _keywords(sentence, topK, withWeight, allowPOS, withFlag, "tfidf")


def textrank(sentence, topK=20, withWeight=False, allowPOS=("ns", "n", "vn", "v"), withFlag=False):
    """The topK keywords of sentence by TextRank over the words of allowPOS, best first: words, or
    (word, weight) with withWeight."""
    return _keywords(sentence, topK, withWeight, allowPOS, withFlag, "textrank")


def set_stop_words(stop_words_path):
    """Words never given as keywords: a UTF-8 file, one word per line."""
    _jieba._default().set_stop_words(stop_words_path)


def set_idf_path(idf_path):
    """Another IDF table: a UTF-8 file of word and IDF per line, as jieba's."""
    _jieba._default().set_idf(idf_path)


ChineseAnalyzer = _unsupported(
    "analyse.ChineseAnalyzer", "index with the words of tarnel.Chinese().tokenize(text, mode='search') "
    "(offsets included), or with the SQLite and PostgreSQL tokenizers (docs/search.md)")
TFIDF = _unsupported("analyse.TFIDF", "extract_tags() with set_idf_path() and set_stop_words()")
TextRank = _unsupported("analyse.TextRank", "textrank()")

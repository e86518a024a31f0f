"""jieba.posseg over tarnel: `import tarnel.jieba.posseg as pseg`.

    for word, flag in pseg.cut("我爱北京天安门"):
        print(word, flag)            # 我 r, 爱 v, 北京 ns, 天安门 ns

The tags are those of the model set: the PKU tags for the shipped models,
close to jieba's own. HMM has no effect.
"""
import tarnel.jieba as _jieba
from . import _no_paddle, _text, _unsupported

__all__ = ["cut", "lcut", "pair"]


class pair(tuple):
    """A word and its POS tag: unpacks as (word, flag), and has .word and .flag; str() gives "word/flag"."""

    __slots__ = ()

    def __new__(cls, word, flag):
        return super().__new__(cls, (word, flag))

    @property
    def word(self):
        return self[0]

    @property
    def flag(self):
        return self[1]

    def __str__(self):
        return "%s/%s" % self

    def __repr__(self):
        return "pair(%r, %r)" % self


def cut(sentence, HMM=True, use_paddle=False):
    """The words of sentence with their tags, a generator of pair."""
    _no_paddle(use_paddle)
    return (pair(word, flag) for word, flag in _jieba._default().tag(_text(sentence)))


def lcut(sentence, HMM=True, use_paddle=False):
    """cut() as a list."""
    return list(cut(sentence, HMM, use_paddle))


POSTokenizer = _unsupported(
    "posseg.POSTokenizer", "tarnel.Chinese(...).tag(text) tags with an analyser of its own")

"""tarnel: Chinese word segmentation and POS tagging, English tokenization and tagging.

    import tarnel
    tarnel.cut("我们在北京")             # ['我们', '在', '北京']
    tarnel.tag("我们在北京")             # [('我们', 'r'), ('在', 'p'), ('北京', 'ns')]

    zh = tarnel.Chinese()                # the shipped People's Daily models
    zh.tokenize("我们在北京")            # [('我们', 0, 2), ('在', 2, 3), ('北京', 3, 5)]
    for words in zh.pipe(lines, threads=4):
        ...

    zh = tarnel.Chinese(user_dict="words.txt")   # words that always come out whole
    zh.add_word("生命起源")
    zh.add_word("天安门广场", tag="ns")
    zh = tarnel.Chinese(lexicon="likely.txt")    # likely words, for models with lexicon features
    zh.add_lexicon_word("鸡鸭店", frequency=30)

    tarnel.sentences("他来了。她也来了！")  # [Sentence(text='他来了。', start=0, end=4), ...]
    zh.keywords(text, k=5)               # [('关键词', 0.83), ...]; method='textrank' too

    en = tarnel.English()
    en.tag("I can't go.")                # [('I', 'PRP'), ('ca', 'MD'), ("n't", 'RB'), ('go', 'VB'), ('.', '.')]
"""
import os
import threading
from importlib import metadata
from typing import NamedTuple

from . import _tarnel
from ._tarnel import Entity, ModelLoadError, Pipe, version

__all__ = ["Chinese", "English", "Entity", "ModelLoadError", "Pipe", "Sentence", "cut", "cut_for_search", "sentences",
           "tag", "shipped_models", "version"]
__version__ = metadata.version("tarnel")

_PACKAGE_MODELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "models")


def shipped_models(name="default"):
    """The folder of a model set that came with the package: "default" (People's
    Daily Chinese and English), "gsdsimp" (UD Chinese GSDSimp, Chinese only) or "ewt"
    (UD English EWT and Universal NER, English only, openly licensed).
    Without the package's copy, "default" is where `cmake --install` put the models."""
    folder = os.path.join(_PACKAGE_MODELS, name)
    if os.path.isdir(folder):
        return folder
    if name == "default":
        return _tarnel.default_directory()
    raise ValueError("no shipped model set %r (have: %s)" % (name, ", ".join(_shipped_names())))


def _shipped_names():
    if not os.path.isdir(_PACKAGE_MODELS):
        return ["default"]
    return sorted(os.listdir(_PACKAGE_MODELS))


def _model_dir(model_dir):
    if model_dir is None:
        return shipped_models()
    return os.fsdecode(os.fspath(model_dir))


def _file_path(path):
    if path is None:
        return None
    return os.fsdecode(os.fspath(path))


class Sentence(NamedTuple):
    """A sentence of a text: text[start:end] == sentence.text (offsets in characters)."""

    text: str
    start: int
    end: int


class Chinese(_tarnel.Chinese):
    """Chinese word segmentation and POS tagging over one loaded model set.

    Chinese() loads the shipped People's Daily models (PKU standard and tagset);
    Chinese(model_dir=...) loads another folder, such as shipped_models("gsdsimp").
    Raises ModelLoadError naming the file and the reason when a model is
    missing or broken. One object serves any number of threads.

    user_dict names a UTF-8 file of words that always come out whole, one per
    line with an optional POS tag after white space (the format of
    `tarnel -u`); a bad entry raises ModelLoadError naming the file and the
    line. add_word(word, tag=None) adds one more word for the later calls.

    lexicon names a UTF-8 file of likely words, one per line with an
    optional frequency and an optional tag after white space (the format of
    `tarnel -l`): a segmentation model trained with lexicon features weighs
    them as words of its own lexicon and may still split them; other models
    ignore them. add_lexicon_word(word, frequency=1, tag="") adds one more.

    rules="web" (the default) keeps URLs, e-mail addresses, @mentions, file
    names, dates, numbers, accented or hyphenated Latin words and emoji
    whole, with fixed tags, as `tarnel -r web` does; rules="none" leaves
    every character to the models.

    script="auto" (the default) analyses a line with characters only
    traditional text uses through its simplified form and gives the words
    in the line's own characters, as `tarnel -s auto` does; "hant" does so
    for every line, "hans" for none.
    """

    def __init__(self, model_dir=None, user_dict=None, rules="web", script="auto", lexicon=None):
        super().__init__(_model_dir(model_dir), _file_path(user_dict), rules, script, _file_path(lexicon))

    def sentences(self, text):
        """The sentences of text: list[Sentence]. A sentence ends at 。！？, their half-width forms, the
        ellipsis and the English period (with the closing quotes and brackets after them) and at line breaks;
        not inside a URL or a number, after an abbreviation (Dr.) or inside a quotation that goes on."""
        return [Sentence(*piece) for piece in self._sentences(text)]

    def set_idf(self, path):
        """Reads the inverse document frequencies of keywords() from a UTF-8 file of "word idf" lines
        (jieba's format) in place of the model set's; ModelLoadError names the file and line of a fault."""
        super().set_idf(_file_path(path))

    def set_stop_words(self, path):
        """Reads the stop words of keywords() from a UTF-8 file, one a line, in place of the model set's."""
        super().set_stop_words(_file_path(path))


class English(_tarnel.English):
    """English tokenization and POS tagging (Penn Treebank tags) over one loaded model set.

    English() loads the shipped models; English(model_dir=...) another folder.
    rules="web" (the default) or "none", as for Chinese; rules="ud" gives the
    tokens as UD's English Web Treebank cuts its words (`do n't`, `gon na`).
    """

    def __init__(self, model_dir=None, rules="web"):
        super().__init__(_model_dir(model_dir), rules)


class _Lazy:
    """Chinese() with the shipped models, made on the first call (once, whichever thread comes first)."""

    def __init__(self):
        self._analyser = None
        self._lock = threading.Lock()

    def __call__(self):
        if self._analyser is None:
            with self._lock:
                if self._analyser is None:
                    self._analyser = Chinese()
        return self._analyser


_chinese = _Lazy()


def cut(text):
    """The words of text with the shipped Chinese models, loaded on first use: list[str]."""
    return _chinese().cut(text)


def cut_for_search(text):
    """The words of text at the search granularity (each word after the words of the lexicon inside it) with
    the shipped Chinese models, loaded on first use: list[str]."""
    return _chinese().cut_for_search(text)


def sentences(text):
    """The sentences of text (see Chinese.sentences), with the shipped models loaded on first use: list[Sentence]."""
    return _chinese().sentences(text)


def tag(text):
    """The words of text and their POS tags with the shipped Chinese models: list[tuple[str, str]]."""
    return _chinese().tag(text)

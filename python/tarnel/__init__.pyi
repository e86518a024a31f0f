"""Type hints of the tarnel package: Chinese segmentation and POS tagging, English tokenization and tagging."""
import os
from typing import Iterable, Iterator, List, Literal, NamedTuple, Optional, Tuple, Union, overload

__version__: str

ModelDir = Union[str, os.PathLike[str]]
FilePath = Union[str, os.PathLike[str]]

class ModelLoadError(OSError):
    """A model set could not be loaded; str() names the file and the reason."""

    file: Optional[str]
    """The file that failed; None when the fault is not in one file."""
    offset: Optional[int]
    """Byte offset of the fault in a binary file, when known."""
    line: Optional[int]
    """Line number of the fault in a text file, when known."""
    reason: str
    """What is wrong."""

class Pipe(Iterator[object]):
    """Iterator over the results of pipe(), in the order of the texts."""

    def __iter__(self) -> "Pipe": ...
    def __next__(self) -> object: ...

class Entity:
    text: str
    type: str
    start: int
    end: int

class Sentence(NamedTuple):
    """A sentence of a text: text[start:end] == sentence.text (offsets in characters)."""

    text: str
    start: int
    end: int

class Chinese:
    """Chinese word segmentation and POS tagging over one loaded model set.

    Chinese() loads the shipped People's Daily models; model_dir picks another
    folder, such as shipped_models("gsdsimp"). user_dict names a UTF-8 file of
    words that always come out whole (the format of `tarnel -u`), lexicon one
    of likely words (the format of `tarnel -l`). One object serves any number
    of threads.
    """

    def __init__(
        self,
        model_dir: Optional[ModelDir] = None,
        user_dict: Optional[FilePath] = None,
        rules: str = "web",
        script: str = "auto",
        lexicon: Optional[FilePath] = None,
    ) -> None:
        """Loads the models, the user words and the likely words; ModelLoadError names the file (and line) that failed."""
    @property
    def model_dir(self) -> str:
        """The directory the models came from."""
    def cut(self, text: str) -> List[str]:
        """The words of text."""
    def tag(self, text: str) -> List[Tuple[str, str]]:
        """The words of text with their POS tags."""
    def entities(self, text: str) -> List[Entity]:
        """The named entities of text (PER, LOC, ORG), with code-point offsets."""
    def tag_words(self, words: Iterable[str]) -> List[Tuple[str, str]]:
        """POS tags of words already segmented (each a non-empty str without white space)."""
    def cut_for_search(self, text: str) -> List[str]:
        """The words of text, each after the words of the model's lexicon inside it."""
    def cut_all(self, text: str) -> List[str]:
        """Every word of two or more characters of the dictionary, the lexicon and the user's words found in
        text, overlaps and all, by position, and each character none of them covers (jieba's full mode)."""
    def tokenize(self, text: str, mode: Literal["default", "search"] = "default") -> List[Tuple[str, int, int]]:
        """The words of text as (word, start, end); text[start:end] == word. mode='search' adds the words
        of the lexicon inside each word before it."""
    def add_word(self, word: str, tag: Optional[str] = None) -> None:
        """Adds a user word for later calls and pipe() iterators; ValueError for a bad word or unknown tag."""
    def del_word(self, word: str) -> None:
        """Makes word one that later calls never give whole, even where the models would; ValueError for a bad word."""
    def add_lexicon_word(self, word: str, frequency: int = 1, tag: str = "") -> None:
        """Adds a likely word for later calls and pipe() iterators (read by models with lexicon features);
        ValueError for a bad word or tag or a negative frequency."""
    def sentences(self, text: str) -> List[Sentence]:
        """The sentences of text, with offsets in characters."""
    def keywords(self, text: str, k: int = 20, method: Literal["tfidf", "textrank"] = "tfidf",
                 allow_pos: Optional[Iterable[str]] = None) -> List[Tuple[str, float]]:
        """The k best keywords of text with their weights, best first; k=0 gives every candidate, a negative k
        raises ValueError. allow_pos None takes the method's own tags."""
    def set_idf(self, path: FilePath) -> None:
        """The inverse document frequencies of keywords() from a file of "word idf" lines; ModelLoadError names
        the file and line of a fault."""
    def set_stop_words(self, path: FilePath) -> None:
        """The stop words of keywords() from a file, one a line; ModelLoadError names the file."""
    @overload
    def pipe(self, texts: Iterable[str], *, threads: int = 1, task: Literal["cut"] = "cut") -> Iterator[List[str]]: ...
    @overload
    def pipe(self, texts: Iterable[str], *, threads: int = 1,
             task: Literal["tag"]) -> Iterator[List[Tuple[str, str]]]: ...
    @overload
    def pipe(self, texts: Iterable[str], *, threads: int = 1,
             task: Literal["tokenize"]) -> Iterator[List[Tuple[str, int, int]]]: ...
    @overload
    def pipe(self, texts: Iterable[str], *, threads: int = 1,
             task: Literal["cut_for_search"]) -> Iterator[List[str]]: ...
    @overload
    def pipe(self, texts: Iterable[str], *, threads: int = 1,
             task: Literal["cut_all"]) -> Iterator[List[str]]: ...

class English:
    """English tokenization and POS tagging (Penn Treebank tags) over one loaded model set."""

    def __init__(self, model_dir: Optional[ModelDir] = None, rules: str = "web") -> None:
        """Loads the models; raises ModelLoadError naming the file and the reason."""
    @property
    def model_dir(self) -> str:
        """The directory the models came from."""
    def tokenize(self, text: str) -> List[str]:
        """The tokens of text."""
    def tag(self, text: str) -> List[Tuple[str, str]]:
        """The tokens of text with their POS tags."""
    def entities(self, text: str) -> List[Entity]:
        """The named entities of text (PER, LOC, ORG), with code-point offsets."""
    @overload
    def pipe(self, texts: Iterable[str], *, threads: int = 1,
             task: Literal["tokenize"] = "tokenize") -> Iterator[List[str]]: ...
    @overload
    def pipe(self, texts: Iterable[str], *, threads: int = 1,
             task: Literal["tag"]) -> Iterator[List[Tuple[str, str]]]: ...

def cut(text: str) -> List[str]:
    """The words of text with the shipped Chinese models, loaded on first use."""

def cut_for_search(text: str) -> List[str]:
    """The words of text at the search granularity with the shipped Chinese models, loaded on first use."""

def sentences(text: str) -> List[Sentence]:
    """The sentences of text with the shipped Chinese models, loaded on first use."""

def tag(text: str) -> List[Tuple[str, str]]:
    """The words of text and their POS tags with the shipped Chinese models, loaded on first use."""

def shipped_models(name: Literal["default", "gsdsimp"] = "default") -> str:
    """The folder of a model set that came with the package."""

def version() -> str:
    """The version line of the engine, as `tarnel -v` prints it."""

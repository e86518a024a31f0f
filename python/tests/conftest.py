"""Shared fixtures: the loaded models, the corpora beside the repository and the command line."""
import os
import shutil
import subprocess

import pytest

import tarnel

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CORPORA = os.environ.get("TARNEL_CORPORA", os.path.join(os.path.dirname(REPO), "shared", "corpora"))
# Enough corpus lines to meet most of what the models do, few enough to stay quick.
CORPUS_LINES = 300

# Every call that takes one text, by name, as call(zh, en, text).
TEXT_CALLS = {
    "Chinese.cut": lambda zh, en, text: zh.cut(text),
    "Chinese.tag": lambda zh, en, text: zh.tag(text),
    "Chinese.tokenize": lambda zh, en, text: zh.tokenize(text),
    "Chinese.cut_for_search": lambda zh, en, text: zh.cut_for_search(text),
    "Chinese.tokenize(search)": lambda zh, en, text: zh.tokenize(text, mode="search"),
    "Chinese.cut_all": lambda zh, en, text: zh.cut_all(text),
    "English.tokenize": lambda zh, en, text: en.tokenize(text),
    "English.tag": lambda zh, en, text: en.tag(text),
    "tarnel.cut": lambda zh, en, text: tarnel.cut(text),
    "tarnel.tag": lambda zh, en, text: tarnel.tag(text),
    "tarnel.cut_for_search": lambda zh, en, text: tarnel.cut_for_search(text),
}


@pytest.fixture(scope="session")
def zh():
    return tarnel.Chinese()


@pytest.fixture(scope="session")
def en():
    return tarnel.English()


@pytest.fixture(scope="session")
def gsd():
    return tarnel.Chinese(tarnel.shipped_models("gsdsimp"))


def corpus_file(*parts):
    path = os.path.join(CORPORA, *parts)
    if not os.path.exists(path):
        pytest.skip("corpus file not found: " + path)
    return path


def chinese_dev_words(name):
    """The first lines of a Chinese dev set, as lists of gold words."""
    with open(corpus_file("zh", name, "dev.seg.utf8"), encoding="utf-8") as handle:
        lines = [line.split() for line, _ in zip(handle, range(CORPUS_LINES))]
    return [words for words in lines if words]


def english_dev_text():
    """The first sentences of EWT dev, as raw text."""
    prefix = "# text = "
    with open(corpus_file("en", "ewt", "dev.conllu"), encoding="utf-8") as handle:
        texts = [line[len(prefix):].rstrip("\n") for line in handle if line.startswith(prefix)]
    return texts[:CORPUS_LINES]


@pytest.fixture(scope="session")
def pd_words():
    return chinese_dev_words("pd1998")


@pytest.fixture(scope="session")
def pd_text(pd_words):
    return ["".join(words) for words in pd_words]


@pytest.fixture(scope="session")
def gsd_text():
    return ["".join(words) for words in chinese_dev_words("gsdsimp")]


@pytest.fixture(scope="session")
def ewt_text():
    return english_dev_text()


def corpus_or(request, fixture, fallback):
    """The corpus lines of a fixture, or the fallback lines when the corpus is absent."""
    try:
        return request.getfixturevalue(fixture)
    except pytest.skip.Exception:
        return fallback


def find_tarnel():
    named = os.environ.get("TARNEL_BIN")
    if named:
        return named
    for build in ("build-test", "build-release", "build"):
        candidate = os.path.join(REPO, build, "tarnel")
        if os.access(candidate, os.X_OK):
            return candidate
    return shutil.which("tarnel")


class CommandLine:
    """Runs the tarnel program on lines of text in a folder of its own whose data/ is a model set."""

    def __init__(self, program, work):
        self.program = program
        self.work = work
        help = subprocess.run([program, "-h"], capture_output=True)
        self.utf8 = b"-e" in help.stdout + help.stderr

    def run(self, task, lines, models=os.path.join(REPO, "data"), options=()):
        folder = os.path.join(self.work, os.path.basename(os.path.normpath(models)) + "-" + task)
        os.makedirs(folder, exist_ok=True)
        if not os.path.exists(os.path.join(folder, "data")):
            os.symlink(os.path.abspath(models), os.path.join(folder, "data"))
        encoding = "utf-8" if self.utf8 else "gbk"
        with open(os.path.join(folder, "in"), "w", encoding=encoding, newline="\n") as handle:
            handle.write("".join(line + "\n" for line in lines))
        command = [self.program, "-i", "in", "-o", "out", "-t", task] + (["-e", "utf8"] if self.utf8 else [])
        command += list(options)
        subprocess.run(command, cwd=folder, check=True, capture_output=True)
        with open(os.path.join(folder, "out"), encoding=encoding, newline="\n") as handle:
            return handle.read().split("\n")[:-1]

    def encodable(self, lines):
        """The lines this run can take: all with UTF-8, those GBK can encode otherwise."""
        if self.utf8:
            return lines
        kept = []
        for line in lines:
            try:
                line.encode("gbk")
            except UnicodeEncodeError:
                continue
            kept.append(line)
        return kept


@pytest.fixture(scope="session")
def cli(tmp_path_factory):
    program = find_tarnel()
    if not program or not os.access(program, os.X_OK):
        pytest.skip("the tarnel program was not found (set TARNEL_BIN)")
    return CommandLine(program, str(tmp_path_factory.mktemp("cli")))

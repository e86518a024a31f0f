"""The package gives the command line's words and tags on the same lines of the dev corpora."""
import os

import pytest

from conftest import REPO


def seg_line(words):
    return "".join(word + " " for word in words)


def tagged_line(pairs):
    return "".join(word + "/" + tag + " " for word, tag in pairs)


@pytest.mark.parametrize("task, analyse, line", [
    ("seg", "cut", seg_line),
    ("segpos", "tag", tagged_line),
])
def test_people_daily_as_command_line(cli, zh, pd_text, task, analyse, line):
    lines = cli.encodable(pd_text)
    assert [line(getattr(zh, analyse)(text)) for text in lines] == cli.run(task, lines)


def test_gold_words_tagged_as_command_line(cli, zh, pd_words):
    lines = cli.encodable([" ".join(words) for words in pd_words])
    assert [tagged_line(zh.tag_words(text.split())) for text in lines] == cli.run("pos", lines)


def test_gsdsimp_models_as_command_line(cli, gsd, gsd_text):
    lines = cli.encodable(gsd_text)
    models = os.path.join(REPO, "models", "gsdsimp")
    assert [tagged_line(gsd.tag(text)) for text in lines] == cli.run("segpos", lines, models)


@pytest.mark.parametrize("task, analyse, line", [
    ("tok", "tokenize", " ".join),
    ("tokpos", "tag", tagged_line),
])
def test_english_web_treebank_as_command_line(cli, en, ewt_text, task, analyse, line):
    # Without UTF-8 on the command line, only ASCII is the same bytes in both.
    lines = ewt_text if cli.utf8 else [text for text in ewt_text if text.isascii()]
    assert [line(getattr(en, analyse)(text)) for text in lines] == cli.run(task, lines)

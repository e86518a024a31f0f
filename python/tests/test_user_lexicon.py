"""Likely words: a lexicon file and add_lexicon_word() reach a model with lexicon features, and change nothing
for one without them."""
import os
import shutil
import subprocess
import sys

import pytest

import tarnel
from conftest import REPO

# A segmentation model that splits 鸡鸭 and joins a two-character lexicon word.
SEG_MODEL_FEATURES = [("2/鸡", "S", 3.0), ("2/鸭", "S", 3.0), ("13/2", "B", 6.0), ("14/2", "E", 6.0)]
SEG_TAGS = ["B", "E", "M", "S"]
SEG_LM = "\\data\\\nngram 1=3\nngram 2=1\n\n\\1-grams:\n-1\t<unk>\n-99\t<s>\t-0.2\n-1\t</s>\n\n" \
         "\\2-grams:\n-0.1\t<s> </s>\n\n\\end\\\n"
SENTENCE = "鸡鸭"


def write_seg_model(path):
    lines = ["test model", str(len(SEG_MODEL_FEATURES))] + [name for name, _, _ in SEG_MODEL_FEATURES]
    lines += [str(len(SEG_TAGS))] + SEG_TAGS
    lines += ["1 %d" % SEG_TAGS.index(tag) for _, tag, _ in SEG_MODEL_FEATURES]
    lines += [str(len(SEG_MODEL_FEATURES))] + [str(weight) for _, _, weight in SEG_MODEL_FEATURES]
    with open(path, "w", encoding="gbk") as out:
        out.write("\n".join(lines) + "\n")


@pytest.fixture(scope="module")
def lexicon_models(tmp_path_factory):
    """The shipped character classes and POS model with the tiny segmentation model and a lexicon."""
    folder = tmp_path_factory.mktemp("lexicon-models")
    for name in ("binarySource", "binaryPosModel", "Dict"):
        shutil.copy(os.path.join(tarnel.shipped_models(), name), folder / name)
    write_seg_model(folder / "binarySegModel")
    (folder / "binarySegLM").write_text(SEG_LM, encoding="gbk")
    words = folder / "words.txt"
    words.write_text("中国 100 ns\n", encoding="utf-8")
    subprocess.run([sys.executable, os.path.join(REPO, "tools", "lexicon.py"), str(folder / "Lexicon"), str(words)],
                   check=True)
    return str(folder)


@pytest.fixture
def lexicon_file(tmp_path):
    path = tmp_path / "likely.txt"
    path.write_text("# likely words\n鸡鸭 30 n\n", encoding="utf-8")
    return path


def test_likely_words_join_with_a_lexicon_model(lexicon_models, lexicon_file):
    assert tarnel.Chinese(lexicon_models).cut(SENTENCE) == ["鸡", "鸭"]
    assert tarnel.Chinese(lexicon_models, lexicon=lexicon_file).cut(SENTENCE) == ["鸡鸭"]
    zh = tarnel.Chinese(lexicon_models)
    before = zh.pipe([SENTENCE] * 100, threads=4)
    zh.add_lexicon_word("鸡鸭", frequency=5, tag="n")
    assert zh.cut(SENTENCE) == ["鸡鸭"]
    assert list(zh.pipe([SENTENCE] * 100, threads=4)) == [["鸡鸭"]] * 100
    assert list(before) == [["鸡", "鸭"]] * 100


def test_likely_words_change_nothing_without_lexicon_features(zh, pd_text, lexicon_file):
    with_lexicon = tarnel.Chinese(lexicon=lexicon_file)
    for word in ("生命起源", "鸡鸭店", "他研"):
        with_lexicon.add_lexicon_word(word, 1000)
    assert [with_lexicon.cut(text) for text in pd_text] == [zh.cut(text) for text in pd_text]


@pytest.mark.parametrize("word, frequency, tag, error", [
    ("", 1, "", ValueError),
    ("生 命", 1, "", ValueError),
    ("生命😀", 1, "", ValueError),
    ("生命", -1, "", ValueError),
    ("生命", 1, "n v", ValueError),
    (12, 1, "", TypeError),
    ("生命", "many", "", TypeError),
    ("生命", 1, None, TypeError),
])
def test_add_lexicon_word_rejects_bad_words(zh, word, frequency, tag, error):
    with pytest.raises(error):
        zh.add_lexicon_word(word, frequency, tag)

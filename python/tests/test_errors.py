"""Wrong argument types, bad words and model sets that cannot be loaded."""
import os

import pytest

import tarnel
from conftest import REPO, TEXT_CALLS

NOT_STR = [None, b"\xe6\x88\x91", 12, 1.5, ["我们"]]


@pytest.mark.parametrize("value", NOT_STR)
@pytest.mark.parametrize("call", TEXT_CALLS.values(), ids=TEXT_CALLS.keys())
def test_text_that_is_not_str_raises_type_error(zh, en, call, value):
    with pytest.raises(TypeError, match="must be str"):
        call(zh, en, value)


@pytest.mark.parametrize("words, error", [
    ("我们在", TypeError),
    (b"words", TypeError),
    (None, TypeError),
    (["我们", 12], TypeError),
    (["我们", b"x"], TypeError),
    (["我们", ""], ValueError),
    (["我 们"], ValueError),
    (["在\n北京"], ValueError),
])
def test_tag_words_rejects_what_are_not_words(zh, words, error):
    with pytest.raises(error):
        zh.tag_words(words)


@pytest.mark.parametrize("texts, kwargs, error", [
    ("一句话", {}, TypeError),
    (None, {}, TypeError),
    (["一句话"], {"threads": 0}, ValueError),
    (["一句话"], {"threads": "4"}, TypeError),
    (["一句话"], {"task": "parse"}, ValueError),
])
def test_pipe_rejects_bad_arguments(zh, texts, kwargs, error):
    with pytest.raises(error):
        zh.pipe(texts, **kwargs)


def test_model_dir_of_wrong_type_raises_type_error():
    with pytest.raises(TypeError):
        tarnel.Chinese(model_dir=12)


def test_missing_model_dir_names_the_file(tmp_path):
    missing = tmp_path / "no-such-models"
    with pytest.raises(tarnel.ModelLoadError) as raised:
        tarnel.Chinese(missing)
    assert isinstance(raised.value, OSError)
    assert str(missing) in raised.value.file
    assert raised.value.file in str(raised.value)
    assert raised.value.reason and raised.value.reason in str(raised.value)


def models_with_broken(tmp_path, broken, content):
    """A copy of the shipped model set (as links) with one file replaced."""
    data = os.path.join(REPO, "data")
    for name in os.listdir(data):
        if name != broken:
            os.symlink(os.path.join(data, name), tmp_path / name)
    (tmp_path / broken).write_bytes(content)
    return tmp_path


@pytest.mark.parametrize("make, broken, content", [
    (tarnel.Chinese, "binarySegModel", b"#bin,model\x01\x02\x03"),
    (tarnel.Chinese, "Dict", b"\xff\xfe not a dictionary\n"),
    (tarnel.English, "binaryEngPosModel", b""),
])
def test_broken_model_file_is_named(tmp_path, make, broken, content):
    with pytest.raises(tarnel.ModelLoadError) as raised:
        make(str(models_with_broken(tmp_path, broken, content)))
    assert raised.value.file.endswith(broken)
    assert broken in str(raised.value)


def test_english_from_a_chinese_only_set_raises():
    with pytest.raises(tarnel.ModelLoadError, match="abbtitle|Eng"):
        tarnel.English(tarnel.shipped_models("gsdsimp"))


def test_unknown_shipped_set_raises():
    with pytest.raises(ValueError, match="gsdsimp"):
        tarnel.shipped_models("klingon")

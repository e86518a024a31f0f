"""Named entities: types and code-point offsets that slice back to their text."""
import os

import pytest

import tarnel


@pytest.mark.parametrize("text, expected", [
    ("😀江澤民會見法國外長\n新华社北京电", [("江澤民", "PER", 1, 4), ("法國", "LOC", 6, 8),
                                     ("新华社", "ORG", 11, 14), ("北京", "LOC", 14, 16)]),
    ("", []),
])
def test_chinese_entities(zh, text, expected):
    found = zh.entities(text)
    assert [(e.text, e.type, e.start, e.end) for e in found] == expected
    assert all(text[e.start:e.end] == e.text for e in found)


def test_english_entities(en):
    text = "😀 Barack Obama visited Paris."
    found = en.entities(text)
    assert [(e.text, e.type, e.start, e.end) for e in found] == [("Barack Obama", "PER", 2, 14),
                                                                ("Paris", "LOC", 23, 28)]
    assert repr(found[1]) == "Entity('Paris', 'LOC', 23, 28)"


def test_set_without_entity_models_names_the_file(tmp_path):
    for name in ("binarySource", "binarySegLM", "binarySegModel", "binaryPosModel", "Dict", "Lexicon"):
        (tmp_path / name).symlink_to(os.path.join(tarnel.shipped_models(), name))
    zh = tarnel.Chinese(str(tmp_path))
    assert zh.tag("北京") == [("北京", "ns")]
    with pytest.raises(tarnel.ModelLoadError, match="binaryNerModel"):
        zh.entities("北京")

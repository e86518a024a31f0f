import pytest

import tarnel


def test_web_rules_by_default_and_none_on_request(zh):
    line = "详情请见https://www.example.com/a.html谢谢😀"
    assert zh.tag(line)[-3:] == [("https://www.example.com/a.html", "nx"), ("谢谢", "v"), ("😀", "w")]
    plain = tarnel.Chinese(rules="none")
    assert "https://www.example.com/a.html" not in plain.cut(line)
    assert list(plain.pipe([line]))[0] == plain.cut(line)
    assert list(zh.pipe([line], threads=2))[0] == zh.cut(line)


def test_unknown_rules_raise_value_error():
    with pytest.raises(ValueError, match="rules"):
        tarnel.Chinese(rules="html")
    with pytest.raises(ValueError, match="rules"):
        tarnel.English(rules="")


def test_traditional_lines_in_their_own_characters_by_default(zh):
    line = "臺灣的學生們在圖書館裡"
    words = zh.cut(line)
    assert "".join(words) == line
    assert "圖書館" in words
    assert tarnel.Chinese(script="hans").cut(line) != words
    assert tarnel.Chinese(script="hant").cut(line) == words
    assert list(zh.pipe([line], threads=2))[0] == words
    assert list(tarnel.Chinese(script="hans").pipe([line]))[0] == tarnel.Chinese(script="hans").cut(line)


def test_unknown_script_raises_value_error():
    with pytest.raises(ValueError, match="script"):
        tarnel.Chinese(script="traditional")

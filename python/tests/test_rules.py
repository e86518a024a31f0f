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


def test_english_web_rules_keep_a_url_whole_in_tokenize_as_in_tag(en):
    line = "see https://x.org/y now—or"
    assert en.tokenize(line) == ["see", "https://x.org/y", "now", "—", "or"]
    assert [word for word, _ in en.tag(line)] == en.tokenize(line)


def test_english_ud_rules_cut_as_the_treebank():
    ud = tarnel.English(rules="ud")
    line = "I don't wanna e-mail a well-known U.S. firm."
    assert ud.tokenize(line) == ["I", "do", "n't", "wan", "na", "e-mail", "a", "well", "-", "known", "U.S.", "firm", "."]
    assert [word for word, _ in ud.tag(line)] == ud.tokenize(line)

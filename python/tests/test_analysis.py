"""Results on str: offsets, characters outside GBK, blank input, several lines."""
import pytest

import tarnel
from conftest import TEXT_CALLS

MIXED = "我们在北京😀看到了𠀀𪚥字，café和한국어也在。"


@pytest.mark.parametrize("call", TEXT_CALLS.values(), ids=TEXT_CALLS.keys())
@pytest.mark.parametrize("text", ["", " ", " \t  ", "\n", " \r\n \n"])
def test_blank_text_gives_no_words(zh, en, call, text):
    assert call(zh, en, text) == []


def test_tag_words_of_no_words(zh):
    assert zh.tag_words([]) == []


@pytest.mark.parametrize("text", [
    "江泽民会见法国外长",
    MIXED,
    "  前后有空格  ",
    "第一行\n第二行😀\r\n\n  第四行",
    "ab12 ３４５ x😀y",
])
def test_offsets_slice_back_to_words(zh, text):
    spans = zh.tokenize(text)
    assert [text[start:end] for _, start, end in spans] == [word for word, _, _ in spans]
    assert [word for word, _, _ in spans] == zh.cut(text)
    assert all(a[2] <= b[1] for a, b in zip(spans, spans[1:]))


@pytest.mark.parametrize("text", [MIXED, "😀😀😀", "𠀀𠀁𠀂", "東京は日本の首都です"])
def test_characters_outside_gbk_pass_through(zh, text):
    assert "".join(zh.cut(text)) == text
    assert "".join(word for word, _ in zh.tag(text)) == text


def test_english_keeps_characters_outside_gbk(en):
    assert "😀" in "".join(en.tokenize("I like it 😀 a lot."))
    assert "naïve" in "".join(word for word, _ in en.tag("A naïve question."))


def test_several_lines_are_analysed_one_by_one(zh, en):
    first, second = "江泽民会见法国外长", "他表示感谢"
    assert zh.cut(first + "\n" + second) == zh.cut(first) + zh.cut(second)
    assert zh.tag(first + "\r\n" + second) == zh.tag(first) + zh.tag(second)
    assert en.tag("I came.\nI saw.") == en.tag("I came.") + en.tag("I saw.")


def test_tags_and_words_agree(zh, en):
    text = "中国人民银行今天宣布降息"
    assert [word for word, _ in zh.tag(text)] == zh.cut(text)
    assert all(tag for _, tag in zh.tag(text))
    assert [word for word, _ in en.tag("The cat sat on the mat.")] == en.tokenize("The cat sat on the mat.")


def test_tag_words_keeps_the_words(zh):
    words = ["我们", "在", "北京", "😀", "工作"]
    assert [word for word, _ in zh.tag_words(words)] == words
    assert zh.tag_words(iter(words)) == zh.tag_words(tuple(words))


def test_module_functions_use_the_default_chinese_models(zh):
    text = "国家主席江泽民今天下午在中南海会见法国外长"
    assert tarnel.cut(text) == zh.cut(text)
    assert tarnel.tag(text) == zh.tag(text)
    assert tarnel._chinese() is tarnel._chinese()


def test_gsdsimp_models_give_their_own_tagset(zh, gsd):
    text = "国家主席江泽民今天下午在中南海会见法国外长"
    assert "".join(gsd.cut(text)) == text
    assert {tag for _, tag in gsd.tag(text)} != {tag for _, tag in zh.tag(text)}


@pytest.mark.parametrize("text", [
    "中华人民共和国成立了。",
    "第一行北京市\n\n  上海市人民政府😀",
    MIXED,
])
def test_search_granularity_puts_sub_words_before_their_word(zh, text):
    spans = zh.tokenize(text, mode="search")
    assert [text[start:end] for _, start, end in spans] == [word for word, _, _ in spans]
    assert [word for word, _, _ in spans] == zh.cut_for_search(text)
    # The words of the default mode are there, in order, with the sub-words between them.
    words = zh.tokenize(text)
    assert [span for span in spans if span in set(words)] == words
    assert list(zh.pipe([text], task="cut_for_search")) == [zh.cut_for_search(text)]


def test_search_granularity_cases(zh):
    assert zh.cut_for_search("中华人民共和国") == ["中华", "华人", "人民", "共和", "共和国", "中华人民共和国"]
    assert zh.tokenize("在上海市", mode="search") == [("在", 0, 1), ("上海", 1, 3), ("上海市", 1, 4)]
    assert tarnel.cut_for_search("北京") == ["北京"]
    # Sub-words come only from words; traditional text gets those of its simplified form.
    assert zh.cut_for_search("价格3.14元，12:30开会") == ["价格", "3.14", "元", "，", "12:30", "开会"]
    assert zh.tokenize("在臺北市", mode="search") == [("在", 0, 1), ("臺北", 1, 3), ("臺北市", 1, 4)]
    with pytest.raises(ValueError, match="mode must be 'default' or 'search'"):
        zh.tokenize("北京", mode="word")

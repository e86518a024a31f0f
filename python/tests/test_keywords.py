"""Sentences and keywords of the Chinese class and the module."""
import pytest

import tarnel

TRAFFIC = "城市交通拥堵是大城市的难题。城市交通管理部门推出了智能交通系统，智能交通系统能缓解城市交通压力。"


@pytest.mark.parametrize("text", [
    "",
    "我来了。你呢？他走了！",
    "他说：“今天下雨。明天晴。”然后走了。",
    "Dr. Smith paid $3.14 at http://example.com/a.b?c=1 today. Fine!",
    "他說：「我來了。」她也來了！",
    "😀 表情。𠀀字\n第二行没有标点",
    "  前后有空白。  \r\n",
])
def test_sentences_are_slices_of_the_text(zh, text):
    sentences = zh.sentences(text)
    assert tarnel.sentences(text) == sentences
    for sentence in sentences:
        assert isinstance(sentence, tarnel.Sentence)
        assert text[sentence.start:sentence.end] == sentence.text
        assert sentence.text == sentence.text.strip()
    assert [s.start for s in sentences] == sorted(s.start for s in sentences)


def test_sentences_split_at_the_ends_not_inside_exceptions(zh):
    text = "他说：“今天下雨。明天晴。”然后走了。Dr. Li paid 3.14 yuan. 好……走吧"
    assert [s.text for s in zh.sentences(text)] == [
        "他说：“今天下雨。明天晴。”", "然后走了。", "Dr. Li paid 3.14 yuan.", "好……", "走吧"]
    text, start, end = zh.sentences("前。后")[1]
    assert (text, start, end) == ("后", 2, 3)


@pytest.mark.parametrize("method", ["tfidf", "textrank"])
def test_keywords_best_first_with_weights(zh, method):
    keywords = zh.keywords(TRAFFIC, k=3, method=method)
    assert len(keywords) == 3
    assert keywords[0][0] == "城市交通"
    assert all(isinstance(word, str) and isinstance(weight, float) for word, weight in keywords)
    assert [weight for _, weight in keywords] == sorted((weight for _, weight in keywords), reverse=True)
    every = zh.keywords(TRAFFIC, k=0, method=method)
    assert len(every) > 3 and every[:3] == keywords
    assert zh.keywords(TRAFFIC, method=method)[:3] == keywords


def test_keywords_allow_pos_and_empty_results(zh):
    assert [w for w, _ in zh.keywords("北京和上海都是大城市。北京很大。", allow_pos=("ns",))] == ["北京", "上海"]
    for text in ["", "   \n", "。，！", "的了吗"]:
        assert zh.keywords(text) == []
        assert zh.keywords(text, method="textrank") == []
    assert zh.keywords(TRAFFIC, allow_pos=["zz"]) == []


@pytest.mark.parametrize("call, error", [
    (lambda zh: zh.keywords(TRAFFIC, k=-1), ValueError),
    (lambda zh: zh.keywords(TRAFFIC, method="lda"), ValueError),
    (lambda zh: zh.keywords(TRAFFIC, allow_pos=[]), ValueError),
    (lambda zh: zh.keywords(TRAFFIC, allow_pos="n"), TypeError),
    (lambda zh: zh.keywords(b"bytes"), TypeError),
    (lambda zh: zh.sentences(None), TypeError),
])
def test_keywords_bad_arguments(zh, call, error):
    with pytest.raises(error):
        call(zh)


def test_own_idf_and_stop_words(tmp_path):
    zh = tarnel.Chinese()
    idf = tmp_path / "idf.txt"
    idf.write_text("难题 30\n交通 1.5\n城市 0.1\n智能 0.1\n系统 0.1\n压力 0.1\n", encoding="utf-8")
    stop = tmp_path / "stop.txt"
    stop.write_text("难题\n", encoding="utf-8")
    zh.set_idf(idf)
    assert zh.keywords(TRAFFIC, k=1)[0][0] == "难题"
    zh.set_stop_words(str(stop))
    assert zh.keywords(TRAFFIC, k=1)[0][0] == "城市交通"
    assert tarnel.Chinese().keywords(TRAFFIC, k=1)[0][0] == "城市交通"


@pytest.mark.parametrize("content, line", [("北京 3\n上海\n", 2), ("北京 x\n", 1), ("北京 -2\n", 1)])
def test_malformed_idf_names_the_file_and_line(zh, tmp_path, content, line):
    path = tmp_path / "idf.txt"
    path.write_text(content, encoding="utf-8")
    with pytest.raises(tarnel.ModelLoadError) as raised:
        zh.set_idf(path)
    assert raised.value.file == str(path)
    assert raised.value.line == line
    assert str(path) in str(raised.value)


def test_missing_tables_name_the_file(zh, tmp_path):
    for call in (zh.set_idf, zh.set_stop_words):
        for missing in (tmp_path / "none.txt", tmp_path):
            with pytest.raises(tarnel.ModelLoadError, match="cannot be opened") as raised:
                call(missing)
            assert raised.value.file == str(missing)
    assert zh.keywords(TRAFFIC, k=1)[0][0] == "城市交通"

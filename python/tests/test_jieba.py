"""tarnel.jieba: jieba's calls, shapes and errors over the shipped models."""
import threading
import warnings

import pytest

import tarnel
import tarnel.jieba
import tarnel.jieba.posseg
from jieba_shapes import check_pairs, check_spans, check_words, is_lazy

TEXT = "我来到北京清华大学"


@pytest.fixture
def jieba(monkeypatch):
    """The module with an analyser of its own, so that one test's words reach no other."""
    monkeypatch.setattr(tarnel.jieba, "_default", tarnel._Lazy())
    return tarnel.jieba


def test_cut_is_lazy_and_lcut_a_list(jieba):
    assert is_lazy(jieba.cut(TEXT))
    assert is_lazy(jieba.cut_for_search(TEXT))
    assert is_lazy(jieba.tokenize(TEXT))
    assert is_lazy(jieba.posseg.cut(TEXT))
    assert jieba.lcut(TEXT) == list(jieba.cut(TEXT)) == tarnel.cut(TEXT) == ["我", "来到", "北京", "清华大学"]
    assert jieba.lcut_for_search(TEXT) == tarnel.cut_for_search(TEXT)
    assert jieba.lcut(TEXT.encode("utf-8")) == jieba.lcut(TEXT.encode("gbk")) == jieba.lcut(TEXT)
    assert jieba.lcut("") == [] and jieba.lcut("  \n ") == []


def test_hmm_has_no_effect(jieba):
    for text in (TEXT, "他来到了网易杭研大厦"):
        assert jieba.lcut(text, HMM=False) == jieba.lcut(text)
        assert jieba.lcut_for_search(text, HMM=False) == jieba.lcut_for_search(text)
        assert list(jieba.tokenize(text, HMM=False)) == list(jieba.tokenize(text))
        assert jieba.posseg.lcut(text, HMM=False) == jieba.posseg.lcut(text)


def test_full_mode_gives_every_dictionary_word_in_text_order(jieba):
    assert jieba.lcut(TEXT, cut_all=True) == ["我", "来到", "北京", "清华", "清华大学", "华大", "大学"]
    words = jieba.lcut("中华人民共和国成立了 Python3", cut_all=True)
    assert words[:3] == ["中华", "中华人民", "中华人民共和国"] and words[-1] == "Python3"
    check_words(words, "中华人民共和国成立了 Python3")
    analyser = jieba._default()
    assert list(analyser.pipe([TEXT] * 50, threads=3, task="cut_all")) == [jieba.lcut(TEXT, cut_all=True)] * 50


def test_tokenize_gives_offsets_in_both_modes(jieba):
    text = "永和服装饰品有限公司"
    check_spans(list(jieba.tokenize(text)), text)
    search = list(jieba.tokenize(text, mode="search"))
    check_spans(search, text)
    assert ("装饰", 3, 5) in search
    with pytest.raises(ValueError):
        list(jieba.tokenize(text.encode("utf-8")))
    with pytest.raises(ValueError, match="mode"):
        jieba.tokenize(text, mode="full")


def test_posseg_pairs_unpack_as_word_and_flag(jieba):
    pairs = jieba.posseg.lcut("我爱北京天安门")
    check_pairs(pairs, "我爱北京天安门")
    assert [tuple(pair) for pair in pairs] == tarnel.tag("我爱北京天安门")
    assert pairs[2] == ("北京", "ns") and repr(pairs[2]) == "pair('北京', 'ns')"


def test_add_word_with_and_without_a_frequency(jieba):
    text = "他研究生命起源"
    assert jieba.lcut(text) == ["他", "研究", "生命", "起源"]
    jieba.add_word("究生")
    jieba.add_word("他研", tag="n")
    assert jieba.lcut(text) == ["他研", "究生", "命", "起源"]
    assert jieba.posseg.lcut(text)[0] == ("他研", "n")
    # A likely word: weighed by the models, never forced.
    jieba.add_word("命起", freq=1000, tag="n")
    check_words(jieba.lcut(text), text)
    assert "命起" in jieba.lcut(text, cut_all=True)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        jieba.add_word("易杭研", tag="eng")
    assert "eng" in str(caught[0].message)
    assert "易杭研" in jieba.lcut("他来到了网易杭研大厦")
    # The words stay with tarnel.jieba.
    assert tarnel.cut(text) == ["他", "研究", "生命", "起源"]
    with pytest.raises(ValueError):
        jieba.add_word("生 命")
    with pytest.raises(ValueError):
        jieba.add_word("生命", freq=-1)


def test_del_word_keeps_a_word_from_coming_out_whole(jieba):
    text = "我们在北京清华大学学习，北京大学也在北京"
    assert jieba.lcut(text).count("北京") == 2
    jieba.del_word("北京")
    jieba.del_word("清华大学")
    for words in (jieba.lcut(text), jieba.lcut(text, cut_all=True), jieba.lcut_for_search(text),
                  [word for word, _, _ in jieba.tokenize(text, mode="search")],
                  [pair.word for pair in jieba.posseg.cut(text)]):
        assert "北京" not in words and "清华大学" not in words
        assert "".join(words).count("北") >= 2
    # A user word again, now always whole: 北京大学 too is cut.
    jieba.add_word("北京")
    assert jieba.lcut(text).count("北京") == 3
    with pytest.raises(ValueError, match="del_word"):
        jieba.del_word("")


def test_load_userdict_takes_jiebas_format(jieba, tmp_path):
    path = tmp_path / "userdict.txt"
    path.write_text("\ufeff云计算 5\n李小福 2 nr\n创新办 3 i\n\n台中\n凱特琳 nz\neasy_install 3 eng\n"
                    "Edu Trust认证 2000\n", encoding="utf-8")
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        jieba.load_userdict(str(path))
    assert any("Edu Trust认证" in str(warning.message) for warning in caught)
    assert "台中" in jieba.lcut("「台中」正確應該不會被切開")
    assert ("凱特琳", "nz") in jieba.posseg.lcut("此時又可以分出來凱特琳了")
    with open(path, "rb") as opened, pytest.warns(UserWarning, match="white space"):
        jieba.load_userdict(opened)


def test_load_userdict_names_file_and_line_of_a_bad_entry(jieba, tmp_path):
    path = tmp_path / "bad.txt"
    path.write_text("好词\n坏😀词\n", encoding="utf-8")
    with pytest.raises(ValueError, match="bad.txt:2"):
        jieba.load_userdict(path)
    with pytest.raises(FileNotFoundError):
        jieba.load_userdict(tmp_path / "missing.txt")


@pytest.mark.parametrize("call", [
    lambda jieba: jieba.suggest_freq(("中", "将"), True),
    lambda jieba: jieba.set_dictionary("dict.txt.big"),
    lambda jieba: jieba.enable_parallel(4),
    lambda jieba: jieba.Tokenizer(),
    lambda jieba: jieba.analyse.ChineseAnalyzer(),
    lambda jieba: jieba.cut(TEXT, use_paddle=True),
], ids=["suggest_freq", "set_dictionary", "enable_parallel", "Tokenizer", "ChineseAnalyzer", "paddle"])
def test_calls_without_a_counterpart_name_the_tarnel_way(jieba, call):
    with pytest.raises(NotImplementedError, match="tarnel"):
        call(jieba)


def test_threads_share_one_model_set(jieba):
    texts = ["我来到北京清华大学", "他来到了网易杭研大厦", "小明硕士毕业于中国科学院计算所"] * 20
    expected = [jieba.lcut(text) for text in texts]
    results = [None] * 4

    def work(k):
        results[k] = [jieba.lcut(text) for text in texts]

    threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [expected] * 4

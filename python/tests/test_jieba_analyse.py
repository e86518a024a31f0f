"""tarnel.jieba.analyse over Chinese.keywords: jieba's extract_tags, textrank, set_stop_words and
set_idf_path, and jieba's README examples of them with only the import changed."""
import contextlib
import io

import pytest

import tarnel
import tarnel.jieba
import tarnel.jieba.analyse
from jieba_shapes import check_keywords

# From jieba's README (the TextRank example).
TEXT = ("此外，公司拟对全资子公司吉林欧亚置业有限公司增资4.3亿元，增资后，吉林欧亚置业注册资本由7000万元增加到5亿元。"
        "吉林欧亚置业主要经营范围为房地产开发及百货零售等业务。目前在建吉林欧亚城市商业综合体项目。"
        "2013年，实现营业收入0元，实现净利润-139.13万元。")

CALLS = {
    "extract_tags": tarnel.jieba.analyse.extract_tags,
    "textrank": tarnel.jieba.analyse.textrank,
}


@pytest.fixture
def analyse(monkeypatch):
    """The module with an analyser of its own, so that one test's stop words and IDF reach no other."""
    monkeypatch.setattr(tarnel.jieba, "_default", tarnel._Lazy())
    return tarnel.jieba.analyse


@pytest.mark.parametrize("name", list(CALLS))
def test_keywords_have_jiebas_shapes(analyse, name):
    call = getattr(analyse, name)
    words = call(TEXT)
    check_keywords(words, 20, False)
    assert words and all(word in TEXT for word in words)
    weighted = call(TEXT, topK=5, withWeight=True)
    check_keywords(weighted, 5, True)
    assert [word for word, _ in weighted] == words[:len(weighted)]
    everything = call(TEXT, topK=None)
    assert call(TEXT, topK=0) == everything
    assert len(everything) >= len(words) and everything[:len(words)] == words
    with pytest.raises(ValueError):
        call(TEXT, topK=-1)
    assert call("") == [] and call("  ", withWeight=True) == []


@pytest.mark.parametrize("name", list(CALLS))
def test_allow_pos_keeps_the_words_of_those_tags(analyse, name):
    call = getattr(analyse, name)
    places = call(TEXT, topK=0, allowPOS=("ns",))
    assert set(places) <= set(call(TEXT, topK=0, allowPOS=("ns", "n", "vn", "v", "nz", "nt", "m")))
    assert call(TEXT, allowPOS=("nosuchtag",)) == []
    assert call(TEXT.encode("utf-8"), topK=3) == call(TEXT, topK=3)
    with pytest.raises(NotImplementedError, match="tarnel"):
        call(TEXT, withFlag=True)


def test_textrank_defaults_to_jiebas_tags(analyse):
    assert analyse.textrank(TEXT) == analyse.textrank(TEXT, allowPOS=("ns", "n", "vn", "v"))


def test_stop_words_and_idf_table_change_the_keywords(analyse, tmp_path):
    first = analyse.extract_tags(TEXT, topK=1)[0]
    stop = tmp_path / "stop_words.txt"
    stop.write_text(first + "\n", encoding="utf-8")
    analyse.set_stop_words(str(stop))
    assert first not in analyse.extract_tags(TEXT, topK=0)
    last = analyse.extract_tags(TEXT, topK=0)[-1]
    idf = tmp_path / "idf.txt"
    idf.write_text("%s 1000.0\n某某 1.0\n某某某 1.0\n" % last, encoding="utf-8")
    analyse.set_idf_path(str(idf))
    assert analyse.extract_tags(TEXT, topK=1) == [last]
    with pytest.raises((OSError, ValueError)):
        analyse.set_idf_path(str(tmp_path / "missing.txt"))


# jieba's README and its test/extract_tags*.py and test/demo.py, with only the import changed.
EXAMPLES = {
    "extract_tags": '''
import tarnel.jieba as jieba
content = open(file_name, 'rb').read()
tags = jieba.analyse.extract_tags(content, topK=topK)
print(",".join(tags))
''',
    "extract_tags with weight": '''
import tarnel.jieba as jieba
content = open(file_name, 'rb').read()
tags = jieba.analyse.extract_tags(content, topK=topK, withWeight=True)
for tag in tags:
    print("tag: %s\\t\\t weight: %f" % (tag[0],tag[1]))
''',
    "stop words and IDF": '''
import tarnel.jieba as jieba
jieba.analyse.set_stop_words(stop_words_name)
jieba.analyse.set_idf_path(idf_name)
content = open(file_name, 'rb').read()
tags = jieba.analyse.extract_tags(content, topK=topK)
print(",".join(tags))
''',
    "textrank": '''
import tarnel.jieba as jieba
s = TEXT
for x, w in jieba.analyse.extract_tags(s, withWeight=True):
    print('%s %s' % (x, w))
for x, w in jieba.analyse.textrank(s, withWeight=True):
    print('%s %s' % (x, w))
''',
}


@pytest.mark.parametrize("name", list(EXAMPLES))
def test_readme_example_runs_with_only_the_import_changed(analyse, monkeypatch, tmp_path, name):
    made = []
    for call_name, call in CALLS.items():
        def record(*args, _call=call, _name=call_name, **kwargs):
            result = _call(*args, **kwargs)
            made.append((_name, kwargs, result))
            return result
        monkeypatch.setattr(analyse, call_name, record)
    (tmp_path / "text.txt").write_text(TEXT, encoding="utf-8")
    (tmp_path / "stop.txt").write_text("公司\n", encoding="utf-8")
    (tmp_path / "idf.txt").write_text("吉林 12.5\n欧亚 11.0\n", encoding="utf-8")
    names = {"file_name": str(tmp_path / "text.txt"), "stop_words_name": str(tmp_path / "stop.txt"),
             "idf_name": str(tmp_path / "idf.txt"), "topK": 10, "TEXT": TEXT}
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        exec(compile(EXAMPLES[name], "jieba README", "exec"), names)
    assert printed.getvalue().strip() and made
    for _, kwargs, result in made:
        check_keywords(result, kwargs.get("topK", 20), kwargs.get("withWeight", False))

"""jieba's README examples that use the calls tarnel.jieba has, run with only the import changed; every
result of those calls is checked by its type and shape, not by jieba's exact words. The examples of
jieba.analyse are in test_jieba_analyse.py."""
import contextlib
import io

import pytest

import tarnel
import tarnel.jieba
import tarnel.jieba.posseg
from jieba_shapes import check_pairs, check_spans, check_words, is_lazy

# jieba's README, its sections in order (test/test_userdict.py for the user dictionary); only the
# import lines differ.
EXAMPLES = {
    "cut": '''
# encoding=utf-8
import tarnel.jieba as jieba

seg_list = jieba.cut("我来到北京清华大学", cut_all=True)
print("Full Mode: " + "/ ".join(seg_list))  # 全模式

seg_list = jieba.cut("我来到北京清华大学", cut_all=False)
print("Default Mode: " + "/ ".join(seg_list))  # 精确模式

seg_list = jieba.cut("他来到了网易杭研大厦")  # 默认是精确模式
print(", ".join(seg_list))

seg_list = jieba.cut_for_search("小明硕士毕业于中国科学院计算所，后在日本京都大学深造")  # 搜索引擎模式
print(", ".join(seg_list))
''',
    "userdict": '''
#encoding=utf-8
import tarnel.jieba as jieba
jieba.load_userdict("userdict.txt")
import tarnel.jieba.posseg as pseg

jieba.add_word('石墨烯')
jieba.add_word('凱特琳')
jieba.del_word('自定义词')

test_sent = (
"李小福是创新办主任也是云计算方面的专家; 什么是八一双鹿\\n"
"例如我输入一个带“韩玉赏鉴”的标题，在自定义词库中也增加了此词为N类\\n"
"「台中」正確應該不會被切開。mac上可分出「石墨烯」；此時又可以分出來凱特琳了。"
)
words = jieba.cut(test_sent)
print('/'.join(words))

print("="*40)

result = pseg.cut(test_sent)

for w in result:
    print(w.word, "/", w.flag, ", ", end=' ')

print("\\n" + "="*40)

terms = jieba.cut('easy_install is great')
print('/'.join(terms))
terms = jieba.cut('python 的正则表达式是好用的')
print('/'.join(terms))
''',
    "adjust": '''
import tarnel.jieba as jieba
print('/'.join(jieba.cut('如果放到post中将出错。', HMM=False)))
print('/'.join(jieba.cut('「台中」正确应该不会被切开', HMM=False)))
''',
    "posseg": '''
import tarnel.jieba.posseg as pseg
words = pseg.cut("我爱北京天安门") #jieba默认模式
for word, flag in words:
    print('%s %s' % (word, flag))
''',
    "tokenize": '''
import tarnel.jieba as jieba
result = jieba.tokenize(u'永和服装饰品有限公司')
for tk in result:
    print("word %s\\t\\t start: %d \\t\\t end:%d" % (tk[0],tk[1],tk[2]))
result = jieba.tokenize(u'永和服装饰品有限公司', mode='search')
for tk in result:
    print("word %s\\t\\t start: %d \\t\\t end:%d" % (tk[0],tk[1],tk[2]))
''',
    "lazy loading": '''
import tarnel.jieba as jieba
jieba.initialize()  # 手动初始化（可选）
print('/'.join(jieba.lcut("我来到北京清华大学")), '/'.join(jieba.lcut_for_search("我来到北京清华大学")))
''',
}

# The calls each example makes, at least.
CALLS = {
    "cut": {"cut", "cut_for_search"},
    "userdict": {"load_userdict", "add_word", "del_word", "cut", "posseg.cut"},
    "adjust": {"cut"},
    "posseg": {"posseg.cut"},
    "tokenize": {"tokenize"},
    "lazy loading": {"initialize", "lcut", "lcut_for_search"},
}

# jieba's test/userdict.txt.
USERDICT = """云计算 5
李小福 2 nr
创新办 3 i
easy_install 3 eng
好用 300
韩玉赏鉴 3 nz
八一双鹿 3 nz
台中
凱特琳 nz
Edu Trust认证 2000
"""

# The check of each call's result, given the text it was called with.
LAZY_CHECKS = {
    "cut": check_words,
    "cut_for_search": check_words,
    "tokenize": check_spans,
    "posseg.cut": check_pairs,
}
LIST_CHECKS = {
    "lcut": check_words,
    "lcut_for_search": check_words,
    "posseg.lcut": check_pairs,
}
NO_RESULT = ("load_userdict", "add_word", "del_word", "initialize")


class Calls:
    """Records into made the calls of module that an example makes: the name, the text (None for
    none), whether the result was a generator, and the result (a generator's items)."""

    def __init__(self, monkeypatch, module, prefix, made):
        self.made = made
        for name in list(LAZY_CHECKS) + list(LIST_CHECKS) + list(NO_RESULT):
            if name.startswith(prefix) and "." not in name[len(prefix):]:
                attribute = name[len(prefix):]
                if hasattr(module, attribute):
                    monkeypatch.setattr(module, attribute, self._recording(name, getattr(module, attribute)))

    def _recording(self, name, call):
        def record(*args, **kwargs):
            result = call(*args, **kwargs)
            lazy = is_lazy(result) if result is not None else False
            kept = list(result) if lazy else result
            self.made.append((name, args[0] if args else None, lazy, kept))
            return iter(kept) if lazy else kept
        return record


@pytest.fixture
def recorded(monkeypatch, tmp_path):
    """The list that the example's calls are recorded in."""
    monkeypatch.setattr(tarnel.jieba, "_default", tarnel._Lazy())
    (tmp_path / "userdict.txt").write_text(USERDICT, encoding="utf-8")
    monkeypatch.chdir(tmp_path)
    made = []
    for module, prefix in ((tarnel.jieba, ""), (tarnel.jieba.posseg, "posseg.")):
        Calls(monkeypatch, module, prefix, made)
    return made


def run_example(source):
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        exec(compile(source, "jieba README", "exec"), {})
    return printed.getvalue()


def check_call(name, text, lazy, result):
    if name in NO_RESULT:
        assert result is None, name
    elif name in LAZY_CHECKS:
        assert lazy, name + " gives a generator"
        LAZY_CHECKS[name](result, text)
    else:
        assert not lazy and isinstance(result, list), name + " gives a list"
        LIST_CHECKS[name](result, text)


@pytest.mark.filterwarnings("ignore:.*(white space|no tag).*:UserWarning")
@pytest.mark.parametrize("name", list(EXAMPLES))
def test_readme_example_runs_with_only_the_import_changed(recorded, name):
    printed = run_example(EXAMPLES[name])
    assert printed.strip()
    assert {call for call, _, _, _ in recorded} >= CALLS[name]
    for call, text, lazy, result in recorded:
        check_call(call, text, lazy, result)

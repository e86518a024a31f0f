"""User words: a dictionary file and add_word() give what `tarnel -u` gives, in every call and pipe thread."""
import pytest

import tarnel
from test_command_line import seg_line, tagged_line

SENTENCE = "他研究生命起源"


def joined_pairs(pd_words):
    """Neighbouring gold words joined, a few from each line: words the models do not know."""
    pairs = []
    for words in pd_words[:60]:
        for first, second in zip(words[::5], words[1::5]):
            word = first + second
            try:
                word.encode("gbk")
            except UnicodeEncodeError:
                continue
            if not word.startswith("#"):
                pairs.append(word)
    return pairs


@pytest.fixture(scope="module")
def user_dict(tmp_path_factory, pd_words):
    words = joined_pairs(pd_words)
    path = tmp_path_factory.mktemp("userdict") / "words.txt"
    path.write_text("# joined dev words\n%s n\n%s\n" % (words[0], "\n".join(words[1:])), encoding="utf-8")
    return str(path)


@pytest.fixture(scope="module")
def zh_words(user_dict):
    return tarnel.Chinese(user_dict=user_dict)


@pytest.mark.parametrize("task, analyse, line", [
    ("seg", "cut", seg_line),
    ("segpos", "tag", tagged_line),
])
def test_user_dict_as_command_line(cli, zh, zh_words, user_dict, pd_text, task, analyse, line):
    if not cli.utf8:
        pytest.skip("the tarnel program reads no UTF-8")
    got = [line(getattr(zh_words, analyse)(text)) for text in pd_text]
    assert got == cli.run(task, pd_text, options=["-u", user_dict])
    assert got != [line(getattr(zh, analyse)(text)) for text in pd_text]


@pytest.mark.parametrize("task", ["cut", "tag"])
def test_pipe_threads_carry_the_user_dict(zh_words, pd_text, task):
    expected = list(zh_words.pipe(pd_text, threads=1, task=task))
    assert list(zh_words.pipe(pd_text, threads=4, task=task)) == expected
    assert expected == [getattr(zh_words, task)(text) for text in pd_text]


def test_add_word_changes_later_cuts_and_pipes():
    zh = tarnel.Chinese()
    assert zh.cut(SENTENCE) == ["他", "研究", "生命", "起源"]
    before = zh.pipe([SENTENCE] * 200, threads=4)
    zh.add_word("究生")
    zh.add_word("他研", tag="n")
    assert zh.cut(SENTENCE) == ["他研", "究生", "命", "起源"]
    assert zh.tag(SENTENCE)[0] == ("他研", "n")
    assert zh.tokenize(SENTENCE)[:2] == [("他研", 0, 2), ("究生", 2, 4)]
    assert list(zh.pipe([SENTENCE] * 200, threads=4)) == [zh.cut(SENTENCE)] * 200
    assert list(before) == [["他", "研究", "生命", "起源"]] * 200


@pytest.mark.parametrize("argument, content, line", [
    ("user_dict", "生命起源\n天安门 ns extra\n", 2),
    ("user_dict", "\n生命😀起源\n", 2),
    ("user_dict", "天安门 nosuchtag\n", 1),
    ("lexicon", "鸡鸭\n鸡鸭 3 n x\n", 2),
    ("lexicon", "鸡鸭 3x\n", 1),
    ("lexicon", "\n\n生命😀起源\n", 3),
])
def test_bad_word_file_names_file_and_line(tmp_path, argument, content, line):
    path = tmp_path / "words.txt"
    path.write_text(content, encoding="utf-8")
    with pytest.raises(tarnel.ModelLoadError) as raised:
        tarnel.Chinese(**{argument: path})
    assert raised.value.file == str(path) and raised.value.line == line
    assert "%s:%d" % (path, line) in str(raised.value)


def test_missing_user_dict_names_the_file(tmp_path):
    with pytest.raises(tarnel.ModelLoadError) as raised:
        tarnel.Chinese(user_dict=tmp_path / "missing.txt")
    assert str(tmp_path / "missing.txt") in str(raised.value)


@pytest.mark.parametrize("word, tag, error", [
    ("", None, ValueError),
    ("生 命", None, ValueError),
    ("生命\n", None, ValueError),
    ("生命😀", None, ValueError),
    ("生命", "nosuchtag", ValueError),
    ("生命", "", ValueError),
    (12, None, TypeError),
    (b"x", None, TypeError),
    ("生命", 12, TypeError),
])
def test_add_word_rejects_bad_words(zh, word, tag, error):
    with pytest.raises(error, match="add_word"):
        zh.add_word(word, tag)


def test_user_dict_of_wrong_type_raises_type_error():
    with pytest.raises(TypeError):
        tarnel.Chinese(user_dict=12)

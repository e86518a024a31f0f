"""pipe() and calls from several threads give what one thread gives, in input order."""
import threading

import pytest

from conftest import corpus_or

SENTENCES = [
    "江泽民会见法国外长",
    "",
    "国家主席江泽民今天下午在中南海会见法国外长于贝尔·韦德里纳时说😀",
    "   ",
    "他向江泽民主席转达了希拉克总统的问候。\n第二行𠀀",
    "北京欣欣向荣的景象给他留下了深刻的印象。",
]
ENGLISH = ["From the AP comes this story :", "", "I can't believe it's not butter!", "Dr. Smith went to Washington."]


@pytest.fixture(scope="module")
def chinese_lines(request):
    return corpus_or(request, "pd_text", []) + SENTENCES * 20


@pytest.fixture(scope="module")
def english_lines(request):
    return corpus_or(request, "ewt_text", []) + ENGLISH * 20


@pytest.mark.parametrize("task", ["cut", "tag", "tokenize"])
@pytest.mark.parametrize("threads", [1, 4])
def test_chinese_pipe_equals_one_call_per_text(zh, chinese_lines, task, threads):
    expected = [getattr(zh, task)(text) for text in chinese_lines]
    assert list(zh.pipe(chinese_lines, threads=threads, task=task)) == expected


@pytest.mark.parametrize("task", ["tokenize", "tag"])
def test_english_pipe_equals_one_call_per_text(en, english_lines, task):
    expected = [getattr(en, task)(text) for text in english_lines]
    assert list(en.pipe(english_lines, threads=4, task=task)) == expected


def test_pipe_reads_any_iterable_lazily(zh):
    seen = []

    def texts():
        for index in range(10000):
            seen.append(index)
            yield SENTENCES[index % len(SENTENCES)]

    results = zh.pipe(texts(), threads=2)
    assert next(results) == zh.cut(SENTENCES[0])
    assert len(seen) < 10000
    assert sum(1 for _ in results) == 9999


def test_pipe_gives_results_before_a_bad_text(zh):
    results = zh.pipe(iter(SENTENCES + [12] + SENTENCES), threads=3)
    got = [next(results) for _ in SENTENCES]
    assert got == [zh.cut(text) for text in SENTENCES]
    with pytest.raises(TypeError, match="must be str"):
        next(results)


def test_pipe_left_unfinished_stops_cleanly(zh):
    results = zh.pipe(SENTENCES * 2000, threads=4)
    next(results)
    del results


def test_pipe_of_nothing_is_empty(zh):
    assert list(zh.pipe([], threads=4)) == []


def test_calls_from_several_threads_equal_one_thread(zh, chinese_lines):
    expected = [zh.tag(text) for text in chinese_lines]
    results = {}

    def work(number):
        results[number] = [zh.tag(text) for text in chinese_lines]

    workers = [threading.Thread(target=work, args=(number,)) for number in range(4)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    assert all(result == expected for result in results.values())

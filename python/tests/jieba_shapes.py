"""What jieba's calls give, by shape: the checks that the tests of tarnel.jieba share."""
import types


def is_lazy(result):
    """A generator, as jieba's cut, cut_for_search, tokenize and posseg.cut give."""
    return isinstance(result, types.GeneratorType) or (iter(result) is result and not isinstance(result, list))


def check_words(words, text):
    assert isinstance(words, list) and words
    assert all(isinstance(word, str) and word and not word.isspace() for word in words)
    assert all(word in text for word in words)


def check_spans(spans, text):
    assert isinstance(spans, list) and spans
    for span in spans:
        word, start, end = span
        assert isinstance(span, tuple) and isinstance(start, int) and isinstance(end, int)
        assert text[start:end] == word


def check_pairs(pairs, text):
    assert isinstance(pairs, list) and pairs
    for pair in pairs:
        word, flag = pair
        assert (pair.word, pair.flag) == (word, flag)
        assert isinstance(word, str) and word in text
        assert isinstance(flag, str) and flag
        assert str(pair) == word + "/" + flag


def check_keywords(found, top_k, with_weight):
    assert isinstance(found, list)
    assert top_k in (None, 0) or len(found) <= top_k
    for item in found:
        if with_weight:
            word, weight = item
            assert isinstance(word, str) and word and isinstance(weight, float)
        else:
            assert isinstance(item, str) and item
    if with_weight:
        weights = [weight for _, weight in found]
        assert weights == sorted(weights, reverse=True)

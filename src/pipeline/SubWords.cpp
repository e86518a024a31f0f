#include "pipeline/SubWords.h"

#include <algorithm>

#include "chinese/ChineseText.h"
#include "util/GbkText.h"

namespace tarnel::detail {

namespace {

// A Latin letter of the engine's GBK text: ASCII, full-width, or one of
// GBK's accented letters (the pinyin block A8A1-A8C0).
bool IsLatinLetter(const std::string& text, size_t pos, size_t end) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (pos + 1 >= end) return false;
    const unsigned char d = static_cast<unsigned char>(text[pos + 1]);
    if (c == 0xA3) return (d >= 0xC1 && d <= 0xDA) || (d >= 0xE1 && d <= 0xFA);
    return c == 0xA8 && d >= 0xA1 && d <= 0xC0;
}

}  // namespace

void SubWords::Add(const std::string& text, const std::vector<std::string>* standIns, bool tagged,
                   std::vector<Span>& spans) {
    if (spans.empty() || _lexicon.MaxChars() < 2) return;
    FindRuleSpans(text, spans.front().begin, spans.back().end, standIns);
    _out.clear();
    for (const Span& word : spans) {
        AddInside(text, word, tagged);
        _out.push_back(word);
    }
    spans.swap(_out);
}

void SubWords::FindRuleSpans(const std::string& text, size_t begin, size_t end,
                             const std::vector<std::string>* standIns) {
    _ruleBytes.clear();
    _nextRule = 0;
    SplitCharacters(text, begin, end, _chars);
    _rules.Find(_chars, standIns, _matches);
    TextRules::ForEachByteSpan(_chars, _matches, begin, [&](const TextRules::Match& match, size_t start, size_t stop) {
        if (match.word) {
            AddNumbersInside(text, start, stop);
        } else {
            // A per cent sign is a unit of its number: 12 is a sub-word of 12%.
            _ruleBytes.emplace_back(start, text[stop - 1] == '%' ? stop - 1 : stop);
        }
    });
}

// The numbers of a Latin word (1080 of GTX1080, 12.4 of iTunes12.4): ASCII
// digits with the dots between them.
void SubWords::AddNumbersInside(const std::string& text, size_t begin, size_t end) {
    const auto digit = [&](size_t pos) { return pos < end && text[pos] >= '0' && text[pos] <= '9'; };
    for (size_t pos = begin; pos < end;) {
        if (!digit(pos)) {
            ++pos;
            continue;
        }
        const size_t first = pos;
        while (digit(pos) || (pos + 1 < end && text[pos] == '.' && digit(pos - 1) && digit(pos + 1))) ++pos;
        _ruleBytes.emplace_back(first, pos);
    }
}

void SubWords::SplitWord(const std::string& text, const Span& word) {
    _starts.clear();
    // A word may end inside a character (at a zero byte): its last byte stands alone.
    for (size_t pos = word.begin; pos < word.end; pos += std::min(CharacterLength(text, pos, false), word.end - pos)) {
        _starts.push_back(pos);
    }
    _starts.push_back(word.end);
    _cuts.assign(_starts.size(), 0);
    // No sub-word starts or ends inside a run of Latin letters: the
    // lexicon's Latin words hold one case (IC), and a query in another case
    // (ICU, ZÜRICH) must not ask for a piece its document lacks.
    for (size_t k = 1; k + 1 < _starts.size(); ++k) {
        if (IsLatinLetter(text, _starts[k - 1], word.end) && IsLatinLetter(text, _starts[k], word.end)) _cuts[k] = 1;
    }
    while (_nextRule < _ruleBytes.size() && _ruleBytes[_nextRule].second <= word.begin) ++_nextRule;
    for (size_t r = _nextRule; r < _ruleBytes.size() && _ruleBytes[r].first < word.end; ++r) {
        for (size_t k = 0; k < _starts.size(); ++k) {
            if (_starts[k] > _ruleBytes[r].first && _starts[k] < _ruleBytes[r].second) _cuts[k] = 1;
        }
    }
}

void SubWords::AddInside(const std::string& text, const Span& word, bool tagged) {
    SplitWord(text, word);
    const std::string_view view(text);
    const size_t chars = _starts.size() - 1;
    for (size_t first = 0; first + 2 <= chars; ++first) {
        if (_cuts[first]) continue;
        // A word is no sub-word of itself.
        const size_t longest = std::min(_lexicon.MaxChars(), chars - first - (first == 0 ? 1 : 0));
        for (size_t length = 2; length <= longest; ++length) {
            const size_t last = first + length;
            int tag = Span::kNoTag;
            if (_cuts[last] || !_lexicon.Find(view.substr(_starts[first], _starts[last] - _starts[first]), tag)) continue;
            if (tagged && tag < 0) continue;
            Span sub{_starts[first], _starts[last], tagged ? tag : Span::kNoTag};
            sub.subWord = true;
            _out.push_back(sub);
        }
    }
}

}  // namespace tarnel::detail

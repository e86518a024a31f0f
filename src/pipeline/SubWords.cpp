#include "pipeline/SubWords.h"

#include <algorithm>

#include "util/GbkText.h"

namespace tarnel::detail {

void FindSubWords(const SubWordLexicon& lexicon, const std::string& word, std::vector<size_t>& starts,
                  std::vector<SubWordSpan>& spans) {
    spans.clear();
    if (lexicon.MaxChars() < 2) return;
    starts.clear();
    const bool utf8 = lexicon.TextEncoding() == tarnel::Encoding::Utf8;
    for (size_t pos = 0; pos < word.size(); pos += CharacterLength(word, pos, utf8)) {
        starts.push_back(pos);
    }
    const size_t chars = starts.size();
    starts.push_back(word.size());
    for (size_t first = 0; first + 2 <= chars; ++first) {
        const size_t longest = std::min(lexicon.MaxChars(), chars - first - (first == 0 ? 1 : 0));
        for (size_t length = 2; length <= longest; ++length) {
            const size_t last = first + length;
            const std::string* tag =
                lexicon.Find(std::string_view(word).substr(starts[first], starts[last] - starts[first]));
            if (tag != nullptr) spans.push_back({starts[first], starts[last], first, last, tag});
        }
    }
}

void AddSubWords(const SubWordLexicon& lexicon, const std::vector<tarnel::Token>& words, bool tagged,
                 std::vector<tarnel::Token>& out) {
    out.clear();
    std::vector<size_t> starts;
    std::vector<SubWordSpan> spans;
    for (const tarnel::Token& word : words) {
        FindSubWords(lexicon, word.text, starts, spans);
        for (const SubWordSpan& span : spans) {
            tarnel::Token sub;
            sub.text.assign(word.text, span.begin, span.end - span.begin);
            if (tagged) sub.tag = *span.tag;
            sub.begin = word.begin + span.begin;
            sub.end = word.begin + span.end;
            sub.charBegin = word.charBegin + span.charBegin;
            sub.charEnd = word.charBegin + span.charEnd;
            sub.subWord = true;
            out.push_back(std::move(sub));
        }
        out.push_back(word);
    }
}

}  // namespace tarnel::detail

#include "chinese/LexiconMarks.h"

#include <algorithm>

namespace tarnel::detail {

namespace {

void Raise(uint8_t& mark, size_t length) { mark = static_cast<uint8_t>(std::max<size_t>(mark, std::min<size_t>(length, 255))); }

}  // namespace

void LexiconMarks::MarkSentence(const std::vector<std::string>& chars, const Lexicon& lexicon, const Lexicon* extra) {
    _codes.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) _codes[i] = Lexicon::CodeOf(chars[i]);
    _marks.assign(chars.size(), Mark{0, 0, 0});
    MarkWords(lexicon);
    if (extra != nullptr) MarkWords(*extra);
}

void LexiconMarks::MarkWords(const Lexicon& lexicon) {
    if (lexicon.Empty()) return;
    const size_t size = _codes.size();
    for (size_t i = 0; i < size; ++i) {
        uint32_t node = Lexicon::kRoot;
        for (size_t j = i; j < size; ++j) {
            node = lexicon.Child(node, _codes[j]);
            if (node == Lexicon::kNone) break;
            if (j == i || !lexicon.At(node).word) continue;
            const size_t length = j - i + 1;
            Raise(_marks[i].begin, length);
            Raise(_marks[j].end, length);
            for (size_t k = i + 1; k < j; ++k) Raise(_marks[k].inside, length);
        }
    }
}

}  // namespace tarnel::detail

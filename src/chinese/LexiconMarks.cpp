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

// The walks from the start characters of a stretch go one character further
// together: first every child lookup is started, then each is finished, so
// that their waits on memory overlap. Stretches keep the walks' room small
// on a huge line.
void LexiconMarks::MarkWords(const Lexicon& lexicon) {
    if (lexicon.Empty()) return;
    const size_t size = _codes.size();
    for (size_t first = 0; first + 1 < size; first += kStretch) {
        _walks.clear();
        for (size_t i = first; i < std::min(first + kStretch, size - 1); ++i) {
            const uint32_t node = lexicon.RootChild(_codes[i]);
            if (node != Lexicon::kNone) _walks.push_back(Walk{static_cast<uint32_t>(i), node, {}});
        }
        WalkOn(lexicon);
    }
}

void LexiconMarks::WalkOn(const Lexicon& lexicon) {
    const size_t size = _codes.size();
    for (size_t depth = 1; !_walks.empty(); ++depth) {
        _next.clear();
        for (Walk& walk : _walks) {
            const size_t at = walk.start + depth;
            walk.probe = lexicon.Start(walk.node, at < size ? _codes[at] : -1);
        }
        for (const Walk& walk : _walks) {
            bool word = false;
            const uint32_t child = lexicon.Finish(walk.probe, word);
            if (child == Lexicon::kNone) continue;
            if (word) MarkWord(walk.start, depth + 1);
            _next.push_back(Walk{walk.start, child, {}});
        }
        _walks.swap(_next);
    }
}

void LexiconMarks::MarkWord(size_t start, size_t length) {
    const size_t last = start + length - 1;
    Raise(_marks[start].begin, length);
    Raise(_marks[last].end, length);
    for (size_t k = start + 1; k < last; ++k) Raise(_marks[k].inside, length);
}

}  // namespace tarnel::detail

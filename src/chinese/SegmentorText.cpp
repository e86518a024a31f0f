/*
 * Cuts a line of text into word spans, given as byte offsets into that line. SegmentSpans trims
 * the blanks, splits the rest into _chars and gets a tag for each from BestTags. SpanTagged then
 * walks characters and tags in step, so both must have the same length.
 */
#include "chinese/ChineseText.h"
#include "chinese/Segmentor.h"
#include "util/TextSplit.h"

namespace tarnel::detail {

namespace {

bool IsFullWidthSpace(const std::string& ch) {
    return ch.size() == 2 && ch[0] == '\xA1' && ch[1] == '\xA1';
}

// The blanks that TrimLine removes.
bool IsLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool Segmentor::EndsWord(const std::string& ch) {
    if (IsFullWidthSpace(ch)) return true;
    for (char c : ch) {
        if (IsWordSeparator(c)) return true;
    }
    return false;
}

void Segmentor::SpanTagged(size_t begin, const std::vector<int>& tags, std::vector<Span>& words) {
    size_t pos = begin;
    size_t start = pos;
    bool open = false;
    // Does nothing when no word is open, so cuts that fall together add no empty span.
    auto close = [&](size_t end) {
        if (open) words.push_back(Span{start, end, Span::kNoTag});
        open = false;
    };
    for (size_t i = 0; i < _chars.size(); ++i) {
        const std::string& ch = _chars[i];
        // Only B and S cut here; an M or E right after an E runs on in the same word.
        if (tags[i] == _tagB || tags[i] == _tagS) close(pos);
        if (IsFullWidthSpace(ch)) {
            close(pos);
        } else {
            // A white-space or zero byte ends a word wherever it stands, even
            // as the second byte of a character.
            for (size_t k = 0; k < ch.size(); ++k) {
                if (IsWordSeparator(ch[k])) {
                    close(pos + k);
                } else if (!open) {
                    start = pos + k;
                    open = true;
                }
            }
        }
        // Two characters of two bytes, tagged B and E from byte 3, give the one span [3, 7).
        pos += ch.size();
    }
    close(pos);
}

void Segmentor::SegmentSpans(const std::string& line, std::vector<Span>& words) {
    words.clear();
    _ruleWords.clear();
    size_t begin = 0;
    size_t end = line.size();
    while (begin < end && IsLineBlank(line[begin])) ++begin;
    while (end > begin && IsLineBlank(line[end - 1])) --end;
    SplitCharacters(line, begin, end, _chars);
    if (_chars.empty()) return;
    // When no path is found, words stays empty.
    if (BestTags(_chars)) {
        if (_deletedWords) AvoidDeletedWords();
        SpanTagged(begin, _pathTags, words);
        NoteRuleWords(begin);
    }
    ReleaseHugeScratch();
}

}  // namespace tarnel::detail

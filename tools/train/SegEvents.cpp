/*
 * Turns a segmented sentence into training events, one per character. GoldTags joins the words,
 * splits the text into characters and reads each tag from the boundaries at the character's two
 * ends; AddSentence pairs the tags with window features. A sentence that GoldTags rejects adds no
 * events, because the check comes before the first Add.
 */
#include "SegEvents.h"

#include "chinese/ChineseText.h"
#include "chinese/SegScore.h"

namespace tarnel::detail {

namespace {

const char* const kSentenceStart = "B_0";
const char* const kSentenceEnd = "E_0";

}  // namespace

SegEvents::SegEvents(CharType* charType, SegScore::TemplateSet extra, const Lexicon* lexicon)
    : _charType(charType), _extra(extra), _lexicon(lexicon) {}

bool SegEvents::GoldTags(const std::vector<std::string>& words, std::vector<std::string>& chars,
                         std::vector<std::string>& tags) {
    std::string text;
    // Entry p tells whether a word starts or ends at byte p. Words of 4 and 2 bytes set 0, 4 and
    // 6, so three two-byte characters get B, E and S.
    std::vector<bool> boundary(1, true);
    for (const std::string& word : words) {
        text += word;
        boundary.resize(text.size() + 1, false);
        boundary[text.size()] = true;
    }
    SplitCharacters(text, chars);
    tags.clear();
    size_t pos = 0;
    for (const std::string& ch : chars) {
        const size_t end = pos + ch.size();
        for (size_t inner = pos + 1; inner < end; ++inner) {
            if (boundary[inner]) {
                return false;
            }
        }
        const bool begins = boundary[pos];
        const bool ends = boundary[end];
        tags.push_back(begins ? (ends ? "S" : "B") : (ends ? "E" : "M"));
        pos = end;
    }
    return true;
}

bool SegEvents::AddSentence(const std::vector<std::string>& words, EventSet& events) {
    if (!GoldTags(words, _chars, _tags)) {
        return false;
    }
    const std::string start = kSentenceStart;
    const std::string end = kSentenceEnd;
    std::string window[5];
    if (_lexicon != nullptr) _marks.MarkSentence(_chars, *_lexicon, nullptr);
    for (size_t i = 0; i < _chars.size(); ++i) {
        for (size_t k = 0; k < 5; ++k) {
            const size_t at = i + k;
            // Slot 2 is the character itself. Comparing before subtracting 2 keeps the unsigned
            // index from wrapping at the sentence start.
            window[k] = at < 2 ? start : at - 2 >= _chars.size() ? end : _chars[at - 2];
        }
        SegScore::BuildFeatures(_charType, window, _extra, _features, _lexicon != nullptr ? &_marks.At(i) : nullptr);
        events.Add(_features, _tags[i]);
    }
    return true;
}

}  // namespace tarnel::detail

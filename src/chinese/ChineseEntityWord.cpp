/*
 * Builds the tab-separated feature text of one tagged word from its characters, their name classes
 * and its lexicon entry. The order and spelling of the fields are part of the trained model's
 * input, so changing them calls for retraining.
 */
#include "chinese/ChineseEntityWord.h"

#include <algorithm>
#include <vector>

#include "chinese/ChineseText.h"

namespace tarnel::detail {

namespace {

char ForeignShare(const CharType& classes, const std::vector<std::string>& chars) {
    size_t foreign = 0;
    for (const std::string& ch : chars) foreign += classes.GetFNameType(ch) != 0 ? 1 : 0;
    return foreign == 0 ? 'n' : foreign == chars.size() ? 'a' : 's';
}

}  // namespace

void ChineseEntityWord(const CharType& classes, const Lexicon* lexicon, const std::string& word,
                       const std::string& pos, std::string& text) {
    // Kept between calls to reuse its memory, with one vector for each thread.
    thread_local std::vector<std::string> chars;
    SplitCharacters(word, chars);
    text.assign(word).append(1, '\t').append(pos);
    // front() and back() need at least one character, so an empty word ends after its POS.
    if (chars.empty()) return;
    text.append(1, '\t').append(chars.front()).append(1, '\t').append(chars.back());
    // A word of seven characters gives '5', a word of two gives '2'.
    text.append(1, '\t').append(1, static_cast<char>('0' + std::min<size_t>(chars.size(), 5)));
    text += '\t';
    for (size_t k = 0; k < chars.size() && k < 3; ++k) text += static_cast<char>('0' + classes.GetCNameType(chars[k]));
    text.append(1, '\t').append(1, ForeignShare(classes, chars));
    text += '\t';
    const Lexicon::Entry entry = lexicon != nullptr ? lexicon->Find(word) : Lexicon::Entry{false, -1, 0};
    if (!entry.word) {
        text += '-';
    } else {
        // A negative tag marks a word that is listed without a tag; it must not be used as an
        // index.
        text += entry.tag < 0 ? std::string("?") : lexicon->Tags()[static_cast<size_t>(entry.tag)];
    }
}

}  // namespace tarnel::detail

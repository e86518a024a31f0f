/*
 * Finds every listed word in a GBK line by trying each character as a start, then fills the gaps
 * with single characters. FindFullWords splits the line and notes the byte offset of each
 * character; WordLengths gathers, for one start, the lengths found in all the lists. Lengths and
 * positions count characters, while the spans that come out hold byte offsets.
 */
#include "pipeline/FullWords.h"

#include <algorithm>
#include <string_view>

#include "chinese/ChineseText.h"

namespace tarnel::detail {

namespace {

bool IsAsciiWordByte(const std::string& ch) {
    const char c = ch[0];
    return ch.size() == 1 && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

bool IsBlank(const std::string& ch) {
    return (ch.size() == 1 && IsWordSeparator(ch[0])) || ch == "\xA1\xA1";
}

// The lengths of the words of lexicon that start at chars[first], appended.
void LexiconLengths(const Lexicon& lexicon, const std::vector<std::string>& chars, size_t first,
                    std::vector<size_t>& lengths) {
    uint32_t node = Lexicon::kRoot;
    for (size_t k = first; k < chars.size(); ++k) {
        node = lexicon.Child(node, Lexicon::CodeOf(chars[k]));
        // No listed word goes on from here, so longer ones need no look; shorter ones passed on
        // the way are already noted.
        if (node == Lexicon::kNone) return;
        if (lexicon.IsWord(node)) lengths.push_back(k + 1 - first);
    }
}

// The lengths of the words of every list that start at chars[first]: two
// characters or more, each once, shortest first, the deleted ones left out.
void WordLengths(const FullWordLists& lists, const std::string& line, const std::vector<std::string>& chars,
                 const std::vector<size_t>& starts, size_t first, std::vector<size_t>& scratch,
                 std::vector<size_t>& lengths) {
    lengths.clear();
    // The bound also keeps first + length within starts, which has one entry more than chars.
    const size_t longest = std::min(lists.dictionary->MaxChars(), chars.size() - first);
    for (size_t length = 2; length <= longest; ++length) {
        const std::string_view word(line.data() + starts[first], starts[first + length] - starts[first]);
        int tag = -1;
        if (lists.dictionary->Find(word, tag)) lengths.push_back(length);
    }
    if (lists.lexicon) LexiconLengths(*lists.lexicon, chars, first, lengths);
    if (lists.userLexicon) LexiconLengths(*lists.userLexicon, chars, first, lengths);
    if (lists.userWords) {
        lists.userWords->LengthsFrom(chars, first, scratch);
        lengths.insert(lengths.end(), scratch.begin(), scratch.end());
    }
    // std::unique drops only neighbouring equals, hence the sort. Lengths 2, 3 from the dictionary
    // and 1, 3 from a lexicon become 1, 2, 3, and the filter below then drops the 1.
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    const auto dropped = [&](size_t length) {
        if (length < 2) return true;
        if (!lists.deleted) return false;
        return lists.deleted->Find(line.substr(starts[first], starts[first + length] - starts[first])) != nullptr;
    };
    lengths.erase(std::remove_if(lengths.begin(), lengths.end(), dropped), lengths.end());
}

}  // namespace

void FindFullWords(const std::string& line, const FullWordLists& lists, std::vector<Span>& spans) {
    spans.clear();
    std::vector<std::string> chars;
    SplitCharacters(line, chars);
    std::vector<size_t> starts;
    size_t pos = 0;
    for (const std::string& ch : chars) {
        starts.push_back(pos);
        pos += ch.size();
    }
    // The end of the line closes the list, so that starts[i + length] exists for a word at the
    // very end. Characters of 1, 2 and 2 bytes give 0, 1, 3, 5.
    starts.push_back(pos);
    std::vector<size_t> scratch;
    std::vector<size_t> lengths;
    size_t covered = 0;
    for (size_t i = 0; i < chars.size();) {
        WordLengths(lists, line, chars, starts, i, scratch, lengths);
        for (size_t length : lengths) {
            spans.push_back(Span{starts[i], starts[i + length], Span::kNoTag});
            covered = std::max(covered, i + length);
        }
        // One step at a time, even inside a word, so that overlapping words are found. With four
        // characters and words at 0-1 and 1-2, covered grows to 2 and then 3; character 2 gives
        // nothing, and character 3 comes out alone. A deleted word never raises covered, so its
        // characters can still come out singly.
        if (!lengths.empty() || i < covered || IsBlank(chars[i])) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        if (IsAsciiWordByte(chars[i])) {
            while (end < chars.size() && IsAsciiWordByte(chars[end])) ++end;
        }
        spans.push_back(Span{starts[i], starts[end], Span::kNoTag});
        i = end;
    }
}

}  // namespace tarnel::detail

#ifndef TARNEL_CHINESE_TEXTRULES_H
#define TARNEL_CHINESE_TEXTRULES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnel::detail {

// The spans of a sentence that must come out whole, as text is written on
// the web: URLs, e-mail addresses, @mentions, file names, dates and times,
// numbers, Latin words and emoji. One scan over the engine's characters
// (GBK, a character GBK lacks being the stand-in FF FF) finds them; the rules
// are the rows of one table in TextRules.cpp. Holds its scratch room, so
// use one per thread.
class TextRules {
public:
    // A span of the rules: its first character and its length in
    // characters, the POS tag of its word, whether its neighbours must
    // end and start words of their own (a number may stay joined with a
    // following unit such as 亿: only its inside is never cut), and whether
    // it is a word of letters (a Latin word) rather than a number, date,
    // time, address, mention, file name or emoji.
    struct Match {
        size_t begin;
        size_t length;
        const char* tag;
        bool whole;
        bool word;
    };

    // The spans of chars, in order and without overlaps. standIns holds the
    // UTF-8 text of each stand-in of chars in order (nullptr for GBK text,
    // which has none).
    void Find(const std::vector<std::string>& chars, const std::vector<std::string>* standIns,
              std::vector<Match>& matches);

    // Calls onSpan(match, begin, end) for each of matches (as Find gave
    // them for chars) with its bytes [begin, end), chars starting at byte first.
    template <class OnSpan>
    static void ForEachByteSpan(const std::vector<std::string>& chars, const std::vector<Match>& matches, size_t first,
                                OnSpan onSpan) {
        size_t pos = first;
        size_t start = first;
        size_t next = 0;
        for (size_t i = 0; i < chars.size() && next < matches.size(); ++i) {
            const Match& match = matches[next];
            if (i == match.begin) start = pos;
            pos += chars[i].size();
            if (i + 1 == match.begin + match.length) {
                onSpan(match, start, pos);
                ++next;
            }
        }
    }

    // What the rules tell apart in a character.
    enum Kind : uint8_t { kOther, kSpace, kHan, kAsciiLetter, kDigit, kLetter, kPunct, kPict, kEmojiPart, kZwj, kRegional };

private:
    // False when no character of chars can start a span.
    bool Classify(const std::vector<std::string>& chars, const std::vector<std::string>* standIns);

    std::vector<uint8_t> _kinds;
    // One byte a character, as RuleText::Bytes gives them.
    std::string _bytes;
};

}  // namespace tarnel::detail

#endif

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
    // characters, the POS tag of its word, and whether its neighbours must
    // end and start words of their own (a number may stay joined with a
    // following unit such as 亿: only its inside is never cut).
    struct Match {
        size_t begin;
        size_t length;
        const char* tag;
        bool whole;
    };

    // The spans of chars, in order and without overlaps. standIns holds the
    // UTF-8 text of each stand-in of chars in order (nullptr for GBK text,
    // which has none).
    void Find(const std::vector<std::string>& chars, const std::vector<std::string>* standIns,
              std::vector<Match>& matches);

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

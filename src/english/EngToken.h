#ifndef TARNEL_ENGLISH_ENGTOKEN_H
#define TARNEL_ENGLISH_ENGTOKEN_H

#include <array>
#include <set>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/Span.h"

namespace tarnel::detail {

// English tokenizer: sets separators apart, splits sentence-final periods and
// trailing commas (keeping abbreviations whole) and splits contractions and
// apostrophe quotes. Its lists come from a data file of two counted sections.
// It holds only its lists: complete when built, and shared by every thread.
class EngToken {
public:
    // Without lists: white space and the contraction rules alone.
    EngToken();
    // With the separator and abbreviation lists of the file at path; a fault
    // throws a FormatError.
    explicit EngToken(const std::string& listsPath);

    // The tokens of input as spans of input; a zero byte separates as white
    // space does. A split can leave an empty piece ("n't" gives "" and
    // "n't", "''" gives "'", "" and "'"): the tokenized line shows it as a
    // double space.
    void TokenSpans(const std::string& input, std::vector<Span>& tokens) const;
    // The apostrophe and fixed-word splits of the word text[begin, end), appended.
    void SplitContractions(const std::string& text, size_t begin, size_t end, std::vector<Span>& pieces) const;
    // Whether word, without its final period, is one of the abbreviation list.
    bool IsAbbreviation(std::string_view word) const { return _abbreviations.count(word) != 0; }

private:
    void AddSeparator(const std::string& entry);
    bool IsSeparatorByte(char c) const;
    // The pieces of the white-space and separator token text[begin, end).
    void SplitToken(const std::string& text, size_t begin, size_t end, bool isLast, std::vector<Span>& pieces) const;

    // Looked up by views of the line, with no copy.
    std::set<std::string, std::less<>> _abbreviations;
    std::set<std::string, std::less<>> _separators;
    // The one-byte entries of _separators, indexed by unsigned byte value.
    std::array<bool, 256> _separatorBytes;
};

}  // namespace tarnel::detail

#endif

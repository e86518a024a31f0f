#ifndef TARNEL_ENGLISH_ENGTOKEN_H
#define TARNEL_ENGLISH_ENGTOKEN_H

#include <array>
#include <set>
#include <string>
#include <vector>

#include "util/Span.h"

namespace tarnel::detail {

// English tokenizer: sets separators apart, splits sentence-final periods and
// trailing commas (keeping abbreviations whole) and splits contractions and
// apostrophe quotes. Its lists come from a data file of two counted sections.
class EngToken {
public:
    // Copies are cheap (the lists are short): one tokenizer per thread.
    EngToken();

    // Adds the separator and abbreviation lists of the file at path; a fault
    // throws a FormatError.
    void LoadLists(const std::string& path);
    // The tokens of input, up to its first zero byte, as spans of input. A
    // split can leave an empty piece ("n't" gives "" and "n't", "''" gives
    // "'", "" and "'"): the tokenized line shows it as a double space.
    void TokenSpans(const std::string& input, std::vector<Span>& tokens);
    // The apostrophe and fixed-word splits of the word text[begin, end), appended.
    void SplitContractions(const std::string& text, size_t begin, size_t end, std::vector<Span>& pieces) const;

private:
    void AddSeparator(const std::string& entry);
    bool IsSeparatorByte(char c) const;
    // The pieces of the white-space and separator token text[begin, end).
    void SplitToken(const std::string& text, size_t begin, size_t end, bool isLast, std::vector<Span>& pieces);

    std::set<std::string> _abbreviations;
    std::set<std::string> _separators;
    // The one-byte entries of _separators, indexed by unsigned byte value.
    std::array<bool, 256> _separatorBytes;
    // The token being split, kept to reuse its storage.
    std::string _token;
};

}  // namespace tarnel::detail

#endif

#ifndef TARNEL_ENGLISH_ENGTOKEN_H
#define TARNEL_ENGLISH_ENGTOKEN_H

#include <array>
#include <set>
#include <string>
#include <vector>

namespace tarnel::detail {

// English tokenizer: sets separators apart, splits sentence-final periods and
// trailing commas (keeping abbreviations whole) and splits contractions and
// apostrophe quotes. Its lists come from a data file of two counted sections.
class EngToken {
public:
    // Copies are cheap (the lists are short): one tokenizer per thread.
    EngToken();

    // Adds the separator and abbreviation lists of the file at path.
    bool LoadLists(const std::string& path);
    // Trims input in place; output becomes its tokens joined by single spaces.
    void TokenizeSentence(std::string& input, std::string& output);
    // The apostrophe and fixed-word splits of one token.
    std::string SplitContractions(const std::string& word) const;

private:
    void AddSeparator(const std::string& entry);
    bool IsSeparatorByte(char c) const;
    void SpaceSeparators(const std::string& input, std::string& spaced) const;
    void AppendToken(const std::string& token, bool isLast, std::string& output) const;
    void AppendSplit(const std::string& rest, const char* mark, std::string& output) const;

    std::set<std::string> _abbreviations;
    std::set<std::string> _separators;
    // The one-byte entries of _separators, indexed by unsigned byte value.
    std::array<bool, 256> _separatorBytes;
    // Tokens of the current line, kept to reuse their storage.
    std::vector<std::string> _tokens;
};

}  // namespace tarnel::detail

#endif

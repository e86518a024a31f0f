#ifndef TARNEL_TOOLS_EVAL_WORDLINE_H
#define TARNEL_TOOLS_EVAL_WORDLINE_H

#include <cstddef>
#include <string>
#include <vector>

namespace tarnel::detail {

// One line of words (or word/TAG pairs) with the byte span each word takes in
// the line's text without white space.
class WordLine {
public:
    struct Word {
        std::string text;
        std::string tag;
        size_t begin;
        size_t end;
    };

    // tagged: each word is split at its last "/" into word and tag (a word
    // without "/" has an empty tag). gbSpaces: the double-byte full-width
    // space separates words, as in segmenter output (a word is split at it
    // and each piece keeps the word's tag).
    void Parse(const std::string& line, bool tagged, bool gbSpaces);

    const std::string& Text() const { return _text; }
    const std::vector<Word>& Words() const { return _words; }

private:
    void AddWord(const std::string& token, bool tagged, bool gbSpaces);

    std::string _text;
    std::vector<Word> _words;
};

}  // namespace tarnel::detail

#endif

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

    struct Format {
        // Each word is split at its last "/" into word and tag (a word
        // without "/" has an empty tag).
        bool tagged = false;
        // The ideographic space separates words, as in segmenter output (a
        // word is split at it and each piece keeps the word's tag).
        bool wideSpaces = false;
        // The line is UTF-8, else GBK: the ideographic space is counted only
        // where a character of that encoding starts.
        bool utf8 = false;
    };

    void Parse(const std::string& line, const Format& format);

    const std::string& Text() const { return _text; }
    const std::vector<Word>& Words() const { return _words; }

private:
    void AddWord(const std::string& line, size_t start, size_t length, const Format& format);
    void AddPiece(const std::string& line, size_t start, size_t length, const std::string& tag);

    std::string _text;
    std::vector<Word> _words;
};

}  // namespace tarnel::detail

#endif

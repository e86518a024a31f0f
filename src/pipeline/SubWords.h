#ifndef TARNEL_PIPELINE_SUBWORDS_H
#define TARNEL_PIPELINE_SUBWORDS_H

#include <cstddef>
#include <string>
#include <vector>

#include "pipeline/SubWordLexicon.h"
#include "tarnel/Analyzer.h"

namespace tarnel::detail {

// A lexicon word inside a longer word: its bytes and characters within
// that word, and its tag.
struct SubWordSpan {
    size_t begin;
    size_t end;
    size_t charBegin;
    size_t charEnd;
    const std::string* tag;
};

// The lexicon's words strictly inside word (in the lexicon's encoding),
// ordered by position: by first character, then by length. starts is
// scratch room for the byte offset of each character.
void FindSubWords(const SubWordLexicon& lexicon, const std::string& word, std::vector<size_t>& starts,
                  std::vector<SubWordSpan>& spans);

// The search granularity of words: each word preceded by its sub-words,
// with their offsets into the same text and, when tagged, their tags.
void AddSubWords(const SubWordLexicon& lexicon, const std::vector<tarnel::Token>& words, bool tagged,
                 std::vector<tarnel::Token>& out);

}  // namespace tarnel::detail

#endif

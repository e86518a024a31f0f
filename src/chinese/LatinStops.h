#ifndef TARNEL_CHINESE_LATINSTOPS_H
#define TARNEL_CHINESE_LATINSTOPS_H

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tarnel::detail {

// Abbreviations without their final full stop (Mr, U.S), as the English
// tokenizer's list holds them.
typedef std::set<std::string, std::less<>> AbbreviationSet;

// The half-width full stops of chars (characters of one or two bytes) that
// end a sentence after a Latin word, in order: a "." after a word of ASCII
// letters, digits and inner full stops holding a letter (iPhone, U.S, MP3),
// with no ASCII letter, digit or full stop after it. A word that
// abbreviations holds keeps its stop; nullptr holds none.
void FindLatinStops(const std::vector<std::string>& chars, const AbbreviationSet* abbreviations,
                    std::vector<size_t>& stops);

}  // namespace tarnel::detail

#endif

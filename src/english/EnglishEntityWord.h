#ifndef TARNEL_ENGLISH_ENGLISHENTITYWORD_H
#define TARNEL_ENGLISH_ENGLISHENTITYWORD_H

#include <string>

namespace tarnel::detail {

// The entity scorer's text of a tagged English token, token and POS
// followed by its own features: its shape (capitals X, small letters x,
// digits d, a run counted once), its lower-cased form, its last three and
// first three bytes, and its capitalisation (all capitals, a capital first,
// none, other). The trainer and the engine both write the tokens with it.
void EnglishEntityWord(const std::string& token, const std::string& pos, std::string& text);

}  // namespace tarnel::detail

#endif

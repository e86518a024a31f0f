#ifndef TARNEL_CHINESE_CHINESEENTITYWORD_H
#define TARNEL_CHINESE_CHINESEENTITYWORD_H

#include <string>

#include "chinese/CharType.h"
#include "model/Lexicon.h"

namespace tarnel::detail {

// The entity scorer's text of a tagged Chinese word (GBK), word and POS
// followed by the word's own features: its first and last characters, its
// length in characters (5 for more), the name-character classes of its first
// three characters, whether its characters are foreign-name ones (all, some,
// none), and its tag in the lexicon ("-" for none; lexicon may be nullptr).
// The trainer and the engine both write the words with it.
void ChineseEntityWord(const CharType& classes, const Lexicon* lexicon, const std::string& word,
                       const std::string& pos, std::string& text);

}  // namespace tarnel::detail

#endif

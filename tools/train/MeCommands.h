#ifndef TARNEL_TOOLS_TRAIN_MECOMMANDS_H
#define TARNEL_TOOLS_TRAIN_MECOMMANDS_H

#include <string>
#include <vector>

#include "model/Lexicon.h"

namespace tarnel::detail {

class Arguments;
class CharType;

// Train the maximum-entropy models from annotated corpora: segmentation,
// Chinese and English POS, Chinese and English entities.
int RunSegMe(const std::vector<std::string>& args);
int RunPosMe(const std::vector<std::string>& args);
int RunEngMe(const std::vector<std::string>& args);
int RunNerMe(const std::vector<std::string>& args);
int RunEngNerMe(const std::vector<std::string>& args);

// The character classes of --lists or --binary-lists; false, with the
// fault on stderr, when the binary file cannot be read.
bool LoadCharClasses(const Arguments& args, CharType& charType);

// The character classes of --lists DIR or --binary-lists FILE; false, with
// the fault on stderr, when the binary form cannot be read.
bool LoadCharClasses(const Arguments& args, CharType& charType);
// The lexicon of --lexicon, empty without it; false, with the fault on
// stderr, when it cannot be read.
bool LoadLexicon(const Arguments& args, Lexicon& lexicon);
// The lexicon without a share (0 to 1) of its words, the same ones for a given share.
Lexicon WithoutShare(const Lexicon& lexicon, double share);

}  // namespace tarnel::detail

#endif

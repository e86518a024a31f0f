/*
 * Runs English tokenizing and POS tagging over sentences and files by passing the work to one
 * tokenizer, one scorer and one tagger, which the object creates and deletes itself. Initialize
 * comes first: the tokenizer lists are enough for the tokenizing calls, while tagging also needs
 * the model and dictionary. _posReady records that everything for tagging has loaded, and both
 * tagging calls test it before they touch the tagger.
 */
#include "app/ZLPEngPos.h"

#include <iostream>

#include "model/Common.h"
#include "model/StrFun.h"

namespace Tarnel {

namespace {

const int kTagOrder = 2;
const char* const kHashRow = "####################################";

}  // namespace

ZLPEngPos::ZLPEngPos()
    : _posReady(false),
      _engToken(new EngToken()),
      _engPosScore(new EngPosScore()),
      _engPosTagger(new EngPosTagger(kTagOrder)) {}

ZLPEngPos::~ZLPEngPos() {
    delete _engToken;
    delete _engPosScore;
    delete _engPosTagger;
}

bool ZLPEngPos::Initialize(bool loadPos) {
    if (!_engToken->Initialize()) {
        std::cerr << "Tokenizer Initialize Failed!" << std::endl;
        return false;
    }
    // On a new object _posReady stays false here, so tokenizing works and the tagging calls
    // refuse.
    if (!loadPos) return true;
    std::string modelPath = g_datapath + "binaryEngPosModel";
    std::string dictPath = g_datapath + "EngDict";
    if (!_engPosScore->Initialize(modelPath, dictPath)) return false;
    // The tagger works through the tokenizer and the scorer, so both are loaded before it receives
    // them.
    if (!_engPosTagger->Initialize(_engToken, _engPosScore)) return false;
    _posReady = true;
    return true;
}

bool ZLPEngPos::CheckReady() {
    if (!_posReady) std::cerr << kHashRow << "\nThe PosTagger has not been initialized." << kHashRow << std::endl;
    return _posReady;
}

void ZLPEngPos::EngTokenSentence(std::string& input, std::string& output) {
    TrimLine(input);
    if (input.empty()) {
        output.clear();
        return;
    }
    _engToken->TokenizeSentence(input, output);
}

bool ZLPEngPos::EngTokenFile(std::string& inPath, std::string& outPath) {
    return _engToken->TokenizeFile(inPath, outPath);
}

void ZLPEngPos::EngTagSentence(std::string& input, std::string& output, bool alreadyTokenized) {
    if (!CheckReady()) return;
    // Trimming changes the caller's own string.
    TrimLine(input);
    if (input.empty()) {
        output.clear();
        return;
    }
    _engPosTagger->TagSentence(input, output, alreadyTokenized);
}

bool ZLPEngPos::EngTagFile(std::string& inPath, std::string& outPath, bool alreadyTokenized) {
    if (!CheckReady()) return false;
    return _engPosTagger->TagFile(inPath, outPath, alreadyTokenized);
}

}  // namespace Tarnel

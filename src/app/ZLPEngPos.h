#ifndef TARNEL_APP_ZLPENGPOS_H
#define TARNEL_APP_ZLPENGPOS_H

#include <string>

#include "english/EngPosScore.h"
#include "english/EngPosTagger.h"
#include "english/EngToken.h"

namespace Tarnel {

// Facade of the English side: owns the tokenizer, the POS scorer and the
// tagger, loads their data files and runs tokenizing and tagging.
class ZLPEngPos {
public:
    ZLPEngPos();
    ~ZLPEngPos();
    ZLPEngPos(const ZLPEngPos&) = delete;
    ZLPEngPos& operator=(const ZLPEngPos&) = delete;

    // Loads the tokenizer lists, and with loadPos the POS model and dictionary.
    bool Initialize(bool loadPos);
    void EngTokenSentence(std::string& input, std::string& output);
    bool EngTokenFile(std::string& inPath, std::string& outPath);
    // Leaves output unchanged when the tagger is not ready.
    void EngTagSentence(std::string& input, std::string& output, bool alreadyTokenized);
    bool EngTagFile(std::string& inPath, std::string& outPath, bool alreadyTokenized);

private:
    bool CheckReady();

    bool _posReady;
    EngToken* _engToken;
    EngPosScore* _engPosScore;
    EngPosTagger* _engPosTagger;
};

}  // namespace Tarnel

#endif

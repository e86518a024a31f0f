#ifndef TARNEL_TESTS_ROBUST_FUZZWORKSPACE_H
#define TARNEL_TESTS_ROBUST_FUZZWORKSPACE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ZLPEngPos.h"
#include "app/ZLPSegPos.h"
#include "chinese/CharType.h"
#include "chinese/PosScore.h"
#include "chinese/PosTagger.h"
#include "english/EngPosScore.h"
#include "english/EngToken.h"
#include "robust/TempDir.h"

namespace Tarnel {

// The process-wide scene of the hostile-input entries: a temp directory that
// becomes the working directory, holding data/ with the tiny models (or a
// link to the directory named by TARNEL_FUZZ_DATA, to fuzz real models), and
// the analysers loaded from it once, on first use.
class FuzzWorkspace {
public:
    static FuzzWorkspace& Get();
    FuzzWorkspace(const FuzzWorkspace&) = delete;
    FuzzWorkspace& operator=(const FuzzWorkspace&) = delete;

    std::string Path(const std::string& name) const { return _dir.File(name); }
    std::string DataPath(const std::string& name) const { return _dir.File("data/" + name); }
    // Writes prefix + the input bytes to a scratch file and returns its path.
    std::string WriteInput(const std::string& name, const std::string& prefix, const uint8_t* data,
                           size_t size) const;

    ZLPSegPos& Chinese();
    ZLPEngPos& English();
    EngToken& Tokenizer();
    CharType& CharClasses();
    PosTagger& ChineseTagger();
    // The tag names of the two POS models in data/.
    const std::vector<std::string>& ChineseTags();
    const std::vector<std::string>& EnglishTags();

private:
    FuzzWorkspace();

    TempDir _dir;
    std::unique_ptr<ZLPSegPos> _chinese;
    std::unique_ptr<ZLPEngPos> _english;
    std::unique_ptr<EngToken> _tokenizer;
    std::unique_ptr<CharType> _charClasses;
    std::unique_ptr<PosScore> _posScore;
    std::unique_ptr<PosTagger> _posTagger;
    std::vector<std::string> _chineseTags;
    std::vector<std::string> _englishTags;
};

}  // namespace Tarnel

#endif

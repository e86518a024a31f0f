#ifndef TARNEL_TESTS_ROBUST_FUZZWORKSPACE_H
#define TARNEL_TESTS_ROBUST_FUZZWORKSPACE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/PosScore.h"
#include "chinese/PosTagger.h"
#include "english/EngToken.h"
#include "pipeline/ModelSetImpl.h"
#include "pipeline/SentenceAnalyzer.h"
#include "support/TempDir.h"
#include "tarnel/ModelSet.h"

namespace tarnel::detail {

// The process-wide scene of the hostile-input entries: a temp directory
// holding data/ with the tiny models (or a link to the directory named by
// TARNEL_FUZZ_DATA, to fuzz real models), and the model sets loaded from it
// once, on first use, with the scorers and analysers over them.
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

    SentenceAnalyzer& Chinese();
    SentenceAnalyzer& English();
    // Both languages with the entity models.
    SentenceAnalyzer& Entities();
    const EngToken& Tokenizer();
    const CharType& CharClasses();
    PosTagger& ChineseTagger();
    // The tag names of the two POS models in data/.
    const std::vector<std::string>& ChineseTags();
    const std::vector<std::string>& EnglishTags();

private:
    FuzzWorkspace();
    const tarnel::ModelSet::Impl& ChineseModels();
    const tarnel::ModelSet::Impl& EnglishModels();

    TempDir _dir;
    std::shared_ptr<const tarnel::ModelSet> _chineseModels;
    std::shared_ptr<const tarnel::ModelSet> _englishModels;
    std::unique_ptr<SentenceAnalyzer> _chinese;
    std::unique_ptr<SentenceAnalyzer> _english;
    std::shared_ptr<const tarnel::ModelSet> _entityModels;
    std::unique_ptr<SentenceAnalyzer> _entities;
    std::unique_ptr<PosScore> _posScore;
    std::unique_ptr<PosTagger> _posTagger;
    std::vector<std::string> _chineseTags;
    std::vector<std::string> _englishTags;
};

}  // namespace tarnel::detail

#endif

/*
 * Sets up one scratch directory for the process and loads models from it on demand. The
 * constructor fills data/ with either a symbolic link or freshly written tiny models; the
 * accessors then load or build what they need on first use and hand out references to it.
 * Analysers and scorers are built on references into loaded model sets, so a set must be loaded
 * first and kept for as long as they are used. A directory, link or model load that fails ends the
 * process through Require.
 */
#include "robust/FuzzWorkspace.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "pipeline/ImplAccess.h"
#include "robust/TinyModels.h"
#include "support/LoadFault.h"

namespace tarnel::detail {

namespace {

// Loading the fixtures must work; anything else makes every later check
// meaningless. Written past std::cerr, which may be captured just then.
void Require(bool loaded, const char* what, const std::string& messages) {
    if (loaded) return;
    std::fprintf(stderr, "The tiny %s models did not load:\n%s\n", what, messages.c_str());
    std::abort();
}

}  // namespace

FuzzWorkspace& FuzzWorkspace::Get() {
    // A function-local static is built on the first call and destroyed at exit, so callers may
    // keep the reference for the whole run.
    static FuzzWorkspace workspace;
    return workspace;
}

FuzzWorkspace::FuzzWorkspace() : _dir("tarnel-fuzz") {
    Require(!_dir.Path().empty(), "scratch directory for the", "");
    const char* realModels = std::getenv("TARNEL_FUZZ_DATA");
    if (realModels != nullptr) {
        // A relative target would be read from inside the scratch directory.
        const std::string target = std::filesystem::absolute(realModels).string();
        // symlink returns 0 only on success and does not replace an existing path, so nothing may
        // have created data before this point.
        Require(symlink(target.c_str(), _dir.File("data").c_str()) == 0, "linked", target);
    } else {
        TinyModels::WriteAll(_dir.File("data"), TinyModels::Form::Binary);
    }
}

std::string FuzzWorkspace::WriteInput(const std::string& name, const std::string& prefix, const uint8_t* data,
                                      size_t size) const {
    const std::string path = Path(name);
    // Truncation lets inputs reuse one name: a shorter input leaves no tail of the longer one
    // before it. The stream closes on return, so the caller can open the path at once.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << prefix;
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

const tarnel::ModelSet::Impl& FuzzWorkspace::ChineseModels() {
    if (!_chineseModels) {
        const std::optional<tarnel::LoadError> error = LoadFailureOf(
            [&] { _chineseModels = tarnel::ModelSet::Load(DataPath(""), tarnel::ModelParts::Chinese(true)); });
        // The reason is evaluated even when loading worked, because arguments are computed before
        // the call; value_or supplies an empty error for that case.
        Require(!error, "Chinese", error.value_or(tarnel::LoadError()).reason);
    }
    return tarnel::detail::ImplAccess::Of(*_chineseModels);
}

const tarnel::ModelSet::Impl& FuzzWorkspace::EnglishModels() {
    if (!_englishModels) {
        const std::optional<tarnel::LoadError> error = LoadFailureOf(
            [&] { _englishModels = tarnel::ModelSet::Load(DataPath(""), tarnel::ModelParts::English(true)); });
        Require(!error, "English", error.value_or(tarnel::LoadError()).reason);
    }
    return tarnel::detail::ImplAccess::Of(*_englishModels);
}

SentenceAnalyzer& FuzzWorkspace::Chinese() {
    if (!_chinese) _chinese.reset(new SentenceAnalyzer(ChineseModels()));
    return *_chinese;
}

SentenceAnalyzer& FuzzWorkspace::English() {
    if (!_english) _english.reset(new SentenceAnalyzer(EnglishModels()));
    return *_english;
}

SentenceAnalyzer& FuzzWorkspace::Entities() {
    if (!_entities) {
        tarnel::ModelParts parts = tarnel::ModelParts::All();
        parts.entities = true;
        const std::optional<tarnel::LoadError> error =
            LoadFailureOf([&] { _entityModels = tarnel::ModelSet::Load(DataPath(""), parts); });
        Require(!error, "entity", error.value_or(tarnel::LoadError()).reason);
        _entities.reset(new SentenceAnalyzer(tarnel::detail::ImplAccess::Of(*_entityModels)));
    }
    return *_entities;
}

const EngToken& FuzzWorkspace::Tokenizer() { return *EnglishModels().engToken; }

const CharType& FuzzWorkspace::CharClasses() { return *ChineseModels().charType; }

PosTagger& FuzzWorkspace::ChineseTagger() {
    if (!_posTagger) {
        _posScore.reset(new PosScore(*ChineseModels().posModel));
        _posTagger.reset(new PosTagger(*_posScore, 2));
    }
    return *_posTagger;
}

const std::vector<std::string>& FuzzWorkspace::ChineseTags() {
    if (_chineseTags.empty()) {
        // Called for its side effect: it creates _posScore, which the loop below dereferences.
        ChineseTagger();
        for (int tag = 0; tag < _posScore->GetPosSize(); ++tag) _chineseTags.push_back(_posScore->GetPos(tag));
    }
    return _chineseTags;
}

const std::vector<std::string>& FuzzWorkspace::EnglishTags() {
    // An empty list means not filled yet, so the names are copied from the model once.
    if (_englishTags.empty()) {
        const TagModel& tags = EnglishModels().engPosModel->Tags();
        for (int tag = 0; tag < tags.GetPosSize(); ++tag) _englishTags.push_back(tags.GetPos(tag));
    }
    return _englishTags;
}

}  // namespace tarnel::detail

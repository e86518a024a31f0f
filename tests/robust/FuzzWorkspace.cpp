#include "robust/FuzzWorkspace.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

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

template <class Load>
void RequireLoad(const char* what, Load load) {
    const std::string fault = LoadFault(load);
    Require(fault.empty(), what, fault);
}

}  // namespace

FuzzWorkspace& FuzzWorkspace::Get() {
    static FuzzWorkspace workspace;
    return workspace;
}

FuzzWorkspace::FuzzWorkspace() : _dir("tarnel-fuzz") {
    Require(!_dir.Path().empty(), "scratch directory for the", "");
    const char* realModels = std::getenv("TARNEL_FUZZ_DATA");
    if (realModels != nullptr) {
        Require(symlink(realModels, _dir.File("data").c_str()) == 0, "linked", realModels);
    } else {
        TinyModels::WriteAll(_dir.File("data"), TinyModels::Form::Binary);
    }
}

std::string FuzzWorkspace::WriteInput(const std::string& name, const std::string& prefix, const uint8_t* data,
                                      size_t size) const {
    const std::string path = Path(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << prefix;
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

SentenceAnalyzer& FuzzWorkspace::Chinese() {
    if (!_chinese) {
        const std::optional<tarnel::LoadError> error = LoadFailureOf(
            [&] { _chineseModels = tarnel::ModelSet::Load(DataPath(""), tarnel::ModelParts::Chinese(true)); });
        Require(!error, "Chinese", error.value_or(tarnel::LoadError()).reason);
        _chinese.reset(new SentenceAnalyzer(tarnel::detail::ImplAccess::Of(*_chineseModels)));
    }
    return *_chinese;
}

SentenceAnalyzer& FuzzWorkspace::English() {
    if (!_english) {
        const std::optional<tarnel::LoadError> error = LoadFailureOf(
            [&] { _englishModels = tarnel::ModelSet::Load(DataPath(""), tarnel::ModelParts::English(true)); });
        Require(!error, "English", error.value_or(tarnel::LoadError()).reason);
        _english.reset(new SentenceAnalyzer(tarnel::detail::ImplAccess::Of(*_englishModels)));
    }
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

const EngToken& FuzzWorkspace::Tokenizer() {
    if (!_tokenizer) RequireLoad("tokenizer", [&] { _tokenizer.reset(new EngToken(DataPath("abbtitle"))); });
    return *_tokenizer;
}

CharType& FuzzWorkspace::CharClasses() {
    if (!_charClasses) {
        _charClasses.reset(new CharType());
        RequireLoad("character class", [&] { _charClasses->LoadBinaryFile(DataPath("binarySource")); });
    }
    return *_charClasses;
}

PosTagger& FuzzWorkspace::ChineseTagger() {
    if (!_posTagger) {
        std::ostringstream progress;
        RequireLoad("Chinese POS", [&] {
            _posModel.reset(new PosModel(DataPath("binaryPosModel"), DataPath("Dict"), CharClasses(), progress));
        });
        _posScore.reset(new PosScore(*_posModel));
        _posTagger.reset(new PosTagger(*_posScore, 2));
    }
    return *_posTagger;
}

const std::vector<std::string>& FuzzWorkspace::ChineseTags() {
    if (_chineseTags.empty()) {
        ChineseTagger();
        for (int tag = 0; tag < _posScore->GetPosSize(); ++tag) _chineseTags.push_back(_posScore->GetPos(tag));
    }
    return _chineseTags;
}

const std::vector<std::string>& FuzzWorkspace::EnglishTags() {
    if (_englishTags.empty()) {
        std::unique_ptr<const EngPosModel> model;
        std::ostringstream progress;
        RequireLoad("English POS", [&] {
            model.reset(new EngPosModel(DataPath("binaryEngPosModel"), DataPath("EngDict"), progress));
        });
        const TagModel& tags = model->Tags();
        for (int tag = 0; tag < tags.GetPosSize(); ++tag) _englishTags.push_back(tags.GetPos(tag));
    }
    return _englishTags;
}

}  // namespace tarnel::detail

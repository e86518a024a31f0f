#ifndef TARNEL_PIPELINE_MODELMANIFEST_H
#define TARNEL_PIPELINE_MODELMANIFEST_H

#include <string>

namespace tarnel::detail {

// The files of a model directory. Their names are spelled in ModelManifest.cpp only.
enum class ModelFile {
    CharClasses,
    SegLm,
    SegModel,
    PosModel,
    PosDict,
    EngLists,
    EngPosModel,
    EngDict,
    EngLexicon,
    Hant,
    Lexicon,
    FastSegModel,
    EntityModel,
    EngEntityModel,
    Idf,
    StopWords
};

// directory (ending in '/') followed by the file's name.
std::string ModelPath(const std::string& directory, ModelFile file);

}  // namespace tarnel::detail

#endif

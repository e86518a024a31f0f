/*
 * Maps each ModelFile to its file name through one table, which ModelPath searches from the start.
 * The path is put together by plain joining, so the directory must bring its own '/': "data/" and
 * Hant give "data/Hant".
 */
#include "pipeline/ModelManifest.h"

namespace tarnel::detail {

namespace {

struct ManifestEntry {
    ModelFile file;
    const char* name;
};

const ManifestEntry kManifest[] = {
    {ModelFile::CharClasses, "binarySource"}, {ModelFile::SegLm, "binarySegLM"},
    {ModelFile::SegModel, "binarySegModel"},  {ModelFile::PosModel, "binaryPosModel"},
    {ModelFile::PosDict, "Dict"},             {ModelFile::EngLists, "abbtitle"},
    {ModelFile::EngPosModel, "binaryEngPosModel"}, {ModelFile::EngDict, "EngDict"},
    {ModelFile::EngLexicon, "EngLexicon"},
    {ModelFile::Hant, "Hant"},                {ModelFile::Lexicon, "Lexicon"},
    {ModelFile::FastSegModel, "fastSegModel"},
    {ModelFile::EntityModel, "binaryNerModel"}, {ModelFile::EngEntityModel, "binaryEngNerModel"},
    {ModelFile::Idf, "Idf"},                  {ModelFile::StopWords, "StopWords"},
};

}  // namespace

std::string ModelPath(const std::string& directory, ModelFile file) {
    for (const ManifestEntry& entry : kManifest) {
        if (entry.file == file) return directory + entry.name;
    }
    // Reached only by a value without a row in the table; a new ModelFile needs its row there.
    return directory;
}

}  // namespace tarnel::detail

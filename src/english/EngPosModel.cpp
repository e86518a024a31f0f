/*
 * Builds the tagger's shared model in a fixed order: the tag model first, then the set of
 * templates it knows, the lexicon if those need it, and the dictionary last. The later steps ask
 * the loaded model for its templates and turn tag names into its ids. A fault that throws leaves
 * no half-built object behind.
 */
#include "english/EngPosModel.h"

#include <fstream>

#include "english/EngPosScore.h"
#include "english/EngText.h"
#include "util/FormatError.h"

namespace tarnel::detail {

EngPosModel::EngPosModel(const std::string& modelPath, const std::string& dictPath, std::ostream& progress,
                         const std::string& lexiconPath) {
    progress << "English Postagger Initializing ... " << std::flush;
    _tags.Model().LoadModel(modelPath);
    if (_tags.Model().GetTagSize() < 1) {
        throw FormatError(modelPath, -1, 0, "\nThe model " + modelPath + " has no tags.\n");
    }
    _tags.CachePrevTagFeatures(EngPosScore::PrevTagFeature("B_0"), EngPosScore::PrevTagFeature(""),
                               EngPosScore::PrevTagFeature);
    for (int number = 18; number <= 30; ++number) {
        // Template 18 sets bit 18, so EngPosScore can test for one with a shift.
        if (_tags.Model().KnowsTemplate(number)) _extra |= TemplateSet(1) << number;
    }
    // One bit from 27 to 30 is enough to require the file.
    if ((_extra & kLexiconTemplates) != 0) {
        if (lexiconPath.empty()) {
            throw FormatError(modelPath, -1, 0, "\nThe model " + modelPath + " needs the lexicon file EngLexicon beside it.\n");
        }
        _lexicon.reset(new EngLexicon(lexiconPath));
    }
    LoadDict(dictPath, progress);
    progress << "done" << std::endl;
}

void EngPosModel::LoadDict(const std::string& path, std::ostream& warnings) {
    std::ifstream in(path.c_str());
    if (!in) throw FormatError(path, -1, 0, "\nOpen " + path + " error.\n");
    std::vector<std::string> fields;
    std::vector<int> row;
    std::string error;
    if (!ReadCountedLines(in, [&](std::string& line) { AddDictLine(line, fields, row, warnings); }, error)) {
        throw FormatError(path, -1, 0, "\n" + path + ": " + error + "\n");
    }
}

void EngPosModel::AddDictLine(const std::string& line, std::vector<std::string>& fields, std::vector<int>& row,
                              std::ostream& warnings) {
    SplitWhiteSpace(line, fields);
    // fields[0] is read below, so a line without fields has to stop here.
    if (fields.empty()) return;
    _tags.DictTags(fields, row, warnings);
    _tags.WordRows().Add(fields[0], row);
}

}  // namespace tarnel::detail

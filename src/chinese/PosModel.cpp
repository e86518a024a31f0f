/*
 * Builds the tables that scorers read from a POS model file and its dictionary. The constructor
 * does all the loading in a fixed order, and each step leans on the ones before it: dictionary tag
 * names are resolved against the loaded model, and the template bits found there decide whether a
 * lexicon is required. A fault met on the way throws a FormatError, so no half-loaded object is
 * left.
 */
#include "chinese/PosModel.h"

#include <fstream>

#include "chinese/ChineseText.h"
#include "chinese/PosScore.h"
#include "util/CountedSection.h"
#include "util/FormatError.h"

namespace tarnel::detail {

PosModel::PosModel(const std::string& modelPath, const std::string& dictPath, const CharType& charType,
                   std::ostream& progress, std::shared_ptr<const Lexicon> lexicon)
    : _charType(charType) {
    progress << "Postagger Initializing ... " << std::flush;
    _tags.Model().LoadModel(modelPath);
    if (_tags.Model().GetTagSize() < 1) {
        throw FormatError(modelPath, -1, 0, "\nThe POS model " + modelPath + " has no tags.\n");
    }
    LoadDict(dictPath, progress);
    _tags.CachePrevTagFeatures(PosScore::PrevTagFeature(true, ""), PosScore::PrevTagFeature(false, ""),
                               [](const std::string& name) { return PosScore::PrevTagFeature(false, name); });
    FindExtraTemplates();
    // Needs the bits set by FindExtraTemplates; a lexicon passed to a model without these
    // templates is dropped, and OpenLexicon stays nullptr.
    if ((_extra & kLexiconTemplates) != 0) TakeLexicon(modelPath, std::move(lexicon));
    _pairWords.Build(_tags.Model().FeatureNames(), PairPrefixes());
    progress << "done" << std::endl;
}

void PosModel::FindExtraTemplates() {
    for (int number = 13; number <= 28; ++number) {
        // The bit position is the template number itself, so template 13 sets 1 << 13 = 0x2000.
        if (_tags.Model().KnowsTemplate(number)) _extra |= TemplateSet(1) << number;
    }
}

void PosModel::TakeLexicon(const std::string& modelPath, std::shared_ptr<const Lexicon> lexicon) {
    if (lexicon == nullptr) {
        throw FormatError(modelPath, -1, 0, "\nThe POS model " + modelPath + " needs the lexicon file Lexicon beside it\n");
    }
    // Kept in the lexicon's own tag order, so a lexicon tag number indexes this list directly. The
    // loop must run before the move below empties the pointer.
    for (const std::string& name : lexicon->Tags()) _lexiconTags.push_back(_tags.Model().GetTagId(name));
    _lexicon = std::move(lexicon);
}

const std::vector<std::string>& PosModel::PairPrefixes() {
    // The order is fixed: PosScore numbers these by position (kPair16 is 4, for "16/"), and its
    // side masks would test the wrong template if they moved.
    static const std::vector<std::string> kPrefixes = {"4/", "5/", "6/", "15/", "16/", "19/"};
    return kPrefixes;
}

void PosModel::LoadDict(const std::string& path, std::ostream& warnings) {
    std::ifstream in(path.c_str());
    if (!in) throw FormatError(path, -1, 0, "\nOpen " + path + " error.\n");
    // Both calls read on from one stream, so the character section must come first in the file.
    LoadSection(in, path, _tags, _charRows, warnings);
    LoadSection(in, path, _tags, _tags.WordRows(), warnings);
}

// A section is a count line and that many lines of: key, a skipped field and
// tag names. A line that yields no known tag is left out, so its key falls
// back to the rules for unlisted words.
void PosModel::LoadSection(std::istream& in, const std::string& path, const TagModel& tags, TagRows& rows,
                           std::ostream& warnings) {
    std::vector<std::string> fields;
    std::vector<int> row;
    SectionFault fault;
    const bool read = ReadCountedSection(
        in,
        [&](const std::string& line) {
            SplitWhiteSpace(line, fields);
            tags.DictTags(fields, row, warnings);
            if (row.empty()) return true;
            // A refused key stops the reading and ends in the last throw below, the fault left
            // once the two section kinds are ruled out.
            return rows.Add(fields[0], row) != NameTable::kFull;
        },
        fault);
    if (read) return;
    const std::string malformed = "\nMalformed dictionary " + path + ": ";
    if (fault.kind == SectionFault::kNoCount) {
        throw FormatError(path, -1, 0, malformed + "a count line holds no number.\n");
    } else if (fault.kind == SectionFault::kShort) {
        throw FormatError(path, -1, 0,
                          malformed + "a section holds " + std::to_string(fault.read) + " of its " +
                              std::to_string(fault.count) + " lines.\n");
    }
    throw FormatError(path, -1, 0, malformed + "its keys pass 4 GB.\n");
}

int PosModel::FindTag(const std::string& name) const {
    const int size = _tags.Model().GetTagSize();
    for (int tag = 0; tag < size; ++tag) {
        if (_tags.Model().GetTag(tag) == name) return tag;
    }
    return -1;
}

}  // namespace tarnel::detail

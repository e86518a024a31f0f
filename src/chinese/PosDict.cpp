#include <algorithm>
#include <fstream>
#include <ostream>

#include "chinese/ChineseText.h"
#include "chinese/PosScore.h"
#include "util/CountedSection.h"
#include "util/FormatError.h"

namespace tarnel::detail {

// The model and dictionary are loaded here and only read once they are in place.
void PosScore::Initialize(const std::string& modelPath, const std::string& dictPath, std::ostream& progress,
                          std::shared_ptr<const Lexicon> lexicon) {
    progress << "Postagger Initializing ... " << std::flush;
    std::shared_ptr<TagModel> tags = std::make_shared<TagModel>();
    tags->Model().LoadModel(modelPath);
    if (tags->Model().GetTagSize() < 1) {
        throw FormatError(modelPath, -1, 0, "\nThe POS model " + modelPath + " has no tags.\n");
    }
    std::shared_ptr<TagRows> charRows = std::make_shared<TagRows>();
    LoadDict(dictPath, *tags, *charRows, progress);
    CachePrevTagFeatures(*tags);
    _extra = 0;
    for (int number = 13; number <= 28; ++number) {
        if (tags->Model().KnowsTemplate(number)) _extra |= TemplateSet(1) << number;
    }
    _lexicon = nullptr;
    _lexiconTags.clear();
    if ((_extra & kLexiconTemplates) != 0) {
        if (lexicon == nullptr) {
            throw FormatError(modelPath, -1, 0, "\nThe POS model " + modelPath + " needs the lexicon file Lexicon beside it\n");
        }
        for (const std::string& name : lexicon->Tags()) _lexiconTags.push_back(tags->Model().GetTagId(name));
        _lexicon = std::move(lexicon);
    }
    std::shared_ptr<PairWords> pairWords = std::make_shared<PairWords>();
    pairWords->Build(tags->Model().FeatureNames(), PairPrefixes());
    _tags = std::move(tags);
    _charRows = std::move(charRows);
    _pairWords = std::move(pairWords);
    _words.Clear();
    progress << "done" << std::endl;
}

void PosScore::LoadDict(const std::string& path, TagModel& tags, TagRows& charRows, std::ostream& warnings) {
    std::ifstream in(path.c_str());
    if (!in) throw FormatError(path, -1, 0, "\nOpen " + path + " error.\n");
    LoadSection(in, path, tags.Model(), charRows, warnings);
    LoadSection(in, path, tags.Model(), tags.WordRows(), warnings);
}

// A section is a count line and that many lines of: key, a skipped field and
// tag names. A line that yields no known tag is left out, so its key falls
// back to the rules for unlisted words.
void PosScore::LoadSection(std::istream& in, const std::string& path, const MeModel& model, TagRows& rows,
                           std::ostream& warnings) {
    std::vector<std::string> fields;
    std::vector<int> row;
    SectionFault fault;
    const bool read = ReadCountedSection(
        in,
        [&](const std::string& line) {
            SplitWhiteSpace(line, fields);
            ResolveTags(model, fields, row, warnings);
            if (row.empty()) return true;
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

void PosScore::ResolveTags(const MeModel& model, const std::vector<std::string>& fields, std::vector<int>& row,
                           std::ostream& warnings) {
    row.clear();
    for (size_t f = 2; f < fields.size(); ++f) {
        const int tag = model.GetTagId(fields[f]);
        if (tag >= 0) {
            row.push_back(tag);
        } else {
            warnings << MeModel::UnknownTagNote(fields[f]) << std::flush;
        }
    }
}

int PosScore::FindTag(const std::string& name) const {
    const int size = _tags->Model().GetTagSize();
    for (int tag = 0; tag < size; ++tag) {
        if (_tags->Model().GetTag(tag) == name) return tag;
    }
    return -1;
}

void PosScore::SetUserDictionary(const UserWordTrie* words) {
    _userWords = words != nullptr && !words->Empty() ? words : nullptr;
    _userTagIds.clear();
    // The cached words hold their candidates.
    _words.Clear();
    if (_userWords == nullptr) return;
    for (const std::string& name : _userWords->TagNames()) _userTagIds.push_back(FindTag(name));
}

int PosScore::UserTag(const std::string& word) const {
    const UserWordTrie::Entry* entry = _userWords->Find(word);
    return entry == nullptr || entry->tag < 0 ? -1 : _userTagIds[static_cast<size_t>(entry->tag)];
}

void PosScore::SetUserLexicon(const Lexicon* words) {
    _userLexicon = _lexicon != nullptr ? words : nullptr;
    _userLexiconTags.clear();
    if (_userLexicon != nullptr) {
        for (const std::string& name : _userLexicon->Tags()) _userLexiconTags.push_back(FindTag(name));
    }
    // The cached features of words hold their lexicon tags.
    _words.Clear();
}

void PosScore::AddLexiconTag(const Lexicon& lexicon, const std::vector<int>& modelTags, const std::string& word,
                             std::vector<int>& tags) const {
    const Lexicon::Entry entry = lexicon.Find(word);
    if (entry.word && entry.tag >= 0 && modelTags[static_cast<size_t>(entry.tag)] >= 0) {
        tags.push_back(modelTags[static_cast<size_t>(entry.tag)]);
    }
}

bool PosScore::GetPossiblePos(const std::string& word, std::vector<int>& tags) {
    const WordFeatures& info = CachedWord(word);
    tags = info.candidates;
    return info.listed;
}

bool PosScore::FindPossiblePos(const std::string& word, std::vector<int>& tags) {
    tags.clear();
    const int userTag = _userWords ? UserTag(word) : -1;
    if (userTag >= 0) {
        tags.push_back(userTag);
        return true;
    }
    const std::vector<int>* listed = _tags->WordRows().Find(word);
    if (listed != nullptr) {
        tags = *listed;
        return true;
    }
    SplitWord(word, _pieces);
    for (const std::string& piece : _pieces) {
        const std::vector<int>* row = _charRows->Find(piece);
        if (row != nullptr) tags.insert(tags.end(), row->begin(), row->end());
    }
    if (_lexicon != nullptr) {
        AddLexiconTag(*_lexicon, _lexiconTags, word, tags);
        if (_userLexicon != nullptr) AddLexiconTag(*_userLexicon, _userLexiconTags, word, tags);
    }
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return !tags.empty();
}

}  // namespace tarnel::detail

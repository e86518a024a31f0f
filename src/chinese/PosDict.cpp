#include <algorithm>
#include <fstream>
#include <iostream>

#include "chinese/ChineseText.h"
#include "chinese/PosScore.h"
#include "util/CountedSection.h"
#include "util/Diagnostics.h"

namespace Tarnel {

bool PosScore::Initialize(const std::string& modelPath, const std::string& dictPath) {
    Diag() << "Postagger Initializing ... " << std::flush;
    if (!_lexicon->model.LoadModel(modelPath)) return false;
    if (_lexicon->model.GetTagSize() < 1) {
        Diag() << "\nThe POS model " << modelPath << " has no tags." << std::endl;
        return false;
    }
    if (!LoadDict(dictPath)) return false;
    CachePrevTagFeatures();
    Diag() << "done" << std::endl;
    return true;
}

bool PosScore::LoadDict(const std::string& path) {
    std::ifstream in(path.c_str());
    if (!in) {
        Diag() << "\nOpen " << path << " error." << std::endl;
        return false;
    }
    return LoadSection(in, path, _lexicon->charIndex, _lexicon->charTags) && LoadSection(in, path, _lexicon->wordIndex, _lexicon->wordTags);
}

// A section is a count line and that many lines of: key, a skipped field and
// tag names. A line that yields no known tag is left out, so its key falls
// back to the rules for unlisted words.
bool PosScore::LoadSection(std::istream& in, const std::string& path, RowIndex& index, Rows& rows) {
    std::vector<std::string> fields;
    std::vector<int> row;
    SectionFault fault;
    const bool read = ReadCountedSection(
        in,
        [&](const std::string& line) {
            SplitWhiteSpace(line, fields);
            ResolveTags(fields, row);
            if (row.empty()) return true;
            const NameTable::InsertResult added = index.Insert(fields[0], static_cast<int>(rows.size()));
            if (added == NameTable::kAdded) rows.push_back(row);
            return added != NameTable::kFull;
        },
        fault);
    if (fault.kind == SectionFault::kNoCount) {
        Diag() << "\nMalformed dictionary " << path << ": a count line holds no number." << std::endl;
    } else if (fault.kind == SectionFault::kShort) {
        Diag() << "\nMalformed dictionary " << path << ": a section holds " << fault.read << " of its "
                  << fault.count << " lines." << std::endl;
    } else if (fault.kind == SectionFault::kStopped) {
        Diag() << "\nMalformed dictionary " << path << ": its keys pass 4 GB." << std::endl;
    }
    return read;
}

void PosScore::ResolveTags(const std::vector<std::string>& fields, std::vector<int>& row) {
    row.clear();
    for (size_t f = 2; f < fields.size(); ++f) {
        std::string name = fields[f];
        int tag = _lexicon->model.GetTagId(name);
        if (tag >= 0) row.push_back(tag);
    }
}

int PosScore::FindTag(const std::string& name) const {
    const int size = _lexicon->model.GetTagSize();
    for (int tag = 0; tag < size; ++tag) {
        if (_lexicon->model.GetTag(tag) == name) return tag;
    }
    return -1;
}

void PosScore::SetUserDictionary(const UserDictionary* words) {
    _userWords = words != nullptr && !words->Empty() ? words : nullptr;
    _userTagIds.clear();
    if (_userWords == nullptr) return;
    for (const std::string& name : _userWords->TagNames()) _userTagIds.push_back(FindTag(name));
}

int PosScore::UserTag(const std::string& word) const {
    const UserDictionary::Entry* entry = _userWords->Find(word);
    return entry == nullptr || entry->tag < 0 ? -1 : _userTagIds[static_cast<size_t>(entry->tag)];
}

bool PosScore::GetPossiblePos(std::string& word, std::vector<int>& tags) {
    tags.clear();
    const int userTag = _userWords ? UserTag(word) : -1;
    if (userTag >= 0) {
        tags.push_back(userTag);
        return true;
    }
    const int listed = _lexicon->wordIndex.Find(word, -1);
    if (listed != -1) {
        tags = _lexicon->wordTags[static_cast<size_t>(listed)];
        return true;
    }
    SplitWord(word, _pieces);
    for (const std::string& piece : _pieces) {
        const int found = _lexicon->charIndex.Find(piece, -1);
        if (found == -1) continue;
        const std::vector<int>& row = _lexicon->charTags[static_cast<size_t>(found)];
        tags.insert(tags.end(), row.begin(), row.end());
    }
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return !tags.empty();
}

}  // namespace Tarnel

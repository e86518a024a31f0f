#include <algorithm>
#include <fstream>
#include <iostream>

#include "chinese/ChineseText.h"
#include "chinese/PosScore.h"

namespace Tarnel {

bool PosScore::Initialize(std::string& modelPath, std::string& dictPath) {
    std::cerr << "Postagger Initializing ... " << std::flush;
    if (!_model->LoadModel(modelPath)) return false;
    if (_model->GetTagSize() < 1) {
        std::cerr << "\nThe POS model " << modelPath << " has no tags." << std::endl;
        return false;
    }
    if (!LoadDict(dictPath)) return false;
    CachePrevTagFeatures();
    std::cerr << "done" << std::endl;
    return true;
}

bool PosScore::LoadDict(std::string& path) {
    std::ifstream in(path.c_str());
    if (!in) {
        std::cerr << "\nOpen " << path << " error." << std::endl;
        return false;
    }
    return LoadSection(in, path, _charIndex, _charTags) && LoadSection(in, path, _wordIndex, _wordTags);
}

// A section is a count line and that many lines of: key, a skipped field and
// tag names. A line that yields no known tag is left out, so its key falls
// back to the rules for unlisted words.
bool PosScore::LoadSection(std::istream& in, const std::string& path, RowIndex& index, Rows& rows) {
    std::string line;
    int count = 0;
    if (!std::getline(in, line) || !ReadLeadingInt(line, count)) {
        std::cerr << "\nMalformed dictionary " << path << ": a count line holds no number." << std::endl;
        return false;
    }
    std::vector<std::string> fields;
    std::vector<int> row;
    for (int i = 0; i < count; ++i) {
        if (!std::getline(in, line)) {
            std::cerr << "\nMalformed dictionary " << path << ": a section holds " << i << " of its " << count
                      << " lines." << std::endl;
            return false;
        }
        SplitLine(line, fields);
        ResolveTags(fields, row);
        if (row.empty()) continue;
        const NameTable::InsertResult added = index.Insert(fields[0], static_cast<int>(rows.size()));
        if (added == NameTable::kFull) {
            std::cerr << "\nMalformed dictionary " << path << ": its keys pass 4 GB." << std::endl;
            return false;
        }
        if (added == NameTable::kAdded) rows.push_back(row);
    }
    return true;
}

void PosScore::ResolveTags(const std::vector<std::string>& fields, std::vector<int>& row) {
    row.clear();
    for (size_t f = 2; f < fields.size(); ++f) {
        std::string name = fields[f];
        int tag = _model->GetTagId(name);
        if (tag >= 0) row.push_back(tag);
    }
}

bool PosScore::GetPossiblePos(std::string& word, std::vector<int>& tags) {
    tags.clear();
    const int listed = _wordIndex.Find(word, -1);
    if (listed != -1) {
        tags = _wordTags[static_cast<size_t>(listed)];
        return true;
    }
    SplitWord(word, _pieces);
    for (const std::string& piece : _pieces) {
        const int found = _charIndex.Find(piece, -1);
        if (found == -1) continue;
        const std::vector<int>& row = _charTags[static_cast<size_t>(found)];
        tags.insert(tags.end(), row.begin(), row.end());
    }
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return !tags.empty();
}

}  // namespace Tarnel

#include <cstdint>
#include <fstream>
#include <iostream>

#include "chinese/CharType.h"
#include "chinese/ChineseText.h"
#include "model/BinaryReader.h"
#include "model/BinaryWriter.h"
#include "model/Common.h"

namespace Tarnel {

namespace {

// Reads one counted section of a list file (title line, count line, entries)
// and hands every entry to onEntry. False, after a message, when the count
// line holds no number or the file ends early; the caller then stops reading.
template <class OnEntry>
bool ReadSection(std::istream& in, const std::string& path, OnEntry onEntry) {
    std::string line;
    std::getline(in, line);
    int count = 0;
    if (!std::getline(in, line) || !ReadLeadingInt(line, count)) {
        std::cerr << path << ": the count line holds no number" << std::endl;
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!std::getline(in, line)) {
            std::cerr << path << " holds " << i << " of its " << count << " entries" << std::endl;
            return false;
        }
        onEntry(line);
    }
    return true;
}

}  // namespace

bool CharType::LoadExtraCorpus() {
    LoadTextLists(g_datapath);
    return true;
}

void CharType::LoadTextLists(const std::string& dir) {
    BuildCharacterType(1, dir + "Punc", _puncMap);
    BuildCharacterType(0, dir + "ANum", _charTypeMap);
    BuildCharacterType(1, dir + "CNum1", _charTypeMap);
    BuildCharacterType(2, dir + "CNum2", _charTypeMap);
    BuildCharacterType(3, dir + "EChar", _charTypeMap);
    BuildCharacterType(4, dir + "Date", _charTypeMap);
    BuildChineseNameType(dir + "CFamilyName", dir + "CGivenName");
    BuildCharacterType(1, dir + "ForeignName", _fNameMap);
}

void CharType::BuildCharacterType(int code, std::string path, ClassMap* map) {
    std::ifstream in(path.c_str());
    if (!in) {
        std::cerr << "Open " << path << " error!" << std::endl;
        return;
    }
    ReadSection(in, path, [&](const std::string& entry) {
        if (!map->emplace(entry, code).second) std::cerr << path << " is error!" << std::endl;
    });
}

void CharType::BuildChineseNameType(std::string familyPath, std::string givenPath) {
    std::ifstream family(familyPath.c_str());
    if (!family) {
        std::cerr << "Open " << familyPath << " error!" << std::endl;
        return;
    }
    std::ifstream given(givenPath.c_str());
    if (!given) {
        std::cerr << "Open " << givenPath << " error!" << std::endl;
        return;
    }
    int familyCode = 0;
    auto addFamily = [&](const std::string& entry) {
        if (!_cNameMap->emplace(entry, familyCode).second) std::cerr << familyPath << " is error!" << std::endl;
    };
    if (ReadSection(family, familyPath, addFamily)) {
        familyCode = 1;
        ReadSection(family, familyPath, addFamily);
    }
    ReadSection(given, givenPath, [&](const std::string& entry) {
        std::pair<ClassMap::iterator, bool> added = _cNameMap->emplace(entry, 2);
        if (!added.second) added.first->second = added.first->second == 0 ? 3 : 4;
    });
}

bool CharType::LoadBinaryExtraCorpus() { return LoadBinaryFile(g_datapath + "binarySource"); }

bool CharType::LoadBinaryFile(const std::string& path) {
    BinaryReader reader;
    if (!reader.Open(path)) {
        std::cerr << "Can not open the Model File: " << path << std::endl;
        return false;
    }
    ClassMap* const maps[4] = {_puncMap, _charTypeMap, _cNameMap, _fNameMap};
    std::string key;
    for (ClassMap* map : maps) {
        int32_t count = 0;
        if (!reader.ReadInt32(count, "entry count")) return false;
        for (int32_t i = 0; i < count; ++i) {
            int32_t length = 0;
            int32_t value = 0;
            if (!reader.ReadLength(length, kMaxKeyLength, "key length") ||
                !reader.ReadBytes(static_cast<size_t>(length), key, "key") || !reader.ReadInt32(value, "value")) {
                return false;
            }
            map->emplace(key, value);
        }
    }
    return true;
}

bool CharType::WriteBinaryFile(const std::string& path) {
    ClassMap* const maps[4] = {_puncMap, _charTypeMap, _cNameMap, _fNameMap};
    for (ClassMap* map : maps) {
        for (const ClassMap::value_type& entry : *map) {
            if (entry.first.size() > static_cast<size_t>(kMaxKeyLength)) {
                std::cerr << "Cannot write " << path << ": a key of " << entry.first.size()
                          << " bytes is longer than " << kMaxKeyLength << std::endl;
                return false;
            }
        }
    }
    BinaryWriter writer;
    if (!writer.Create(path)) return false;
    for (ClassMap* map : maps) {
        writer.WriteInt32(static_cast<int32_t>(map->size()));
        for (const ClassMap::value_type& entry : *map) {
            writer.WriteInt32(static_cast<int32_t>(entry.first.size()));
            writer.WriteBytes(entry.first);
            writer.WriteInt32(entry.second);
        }
    }
    return writer.Finish();
}

bool CharType::Convert2Binary(std::string& path) {
    LoadExtraCorpus();
    return WriteBinaryFile(path);
}

}  // namespace Tarnel

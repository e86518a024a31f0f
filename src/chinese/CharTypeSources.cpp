#include <cstdint>
#include <fstream>
#include <iostream>

#include "chinese/CharType.h"
#include "chinese/ChineseText.h"
#include "model/Common.h"
#include "util/BinaryReader.h"
#include "util/BinaryWriter.h"
#include "util/CountedSection.h"
#include "util/Diagnostics.h"
#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

// Reads one counted section of a list file (title line, count line, entries)
// and hands every entry to onEntry. False, after a message, when the count
// line holds no number or the file ends early; the caller then stops reading.
template <class OnEntry>
bool ReadSection(std::istream& in, const std::string& path, OnEntry onEntry) {
    std::string title;
    std::getline(in, title);
    SectionFault fault;
    const bool read = ReadCountedSection(
        in,
        [&](const std::string& entry) {
            onEntry(entry);
            return true;
        },
        fault);
    if (fault.kind == SectionFault::kNoCount) {
        Diag() << path << ": the count line holds no number" << std::endl;
    } else if (fault.kind == SectionFault::kShort) {
        Diag() << path << " holds " << fault.read << " of its " << fault.count << " entries" << std::endl;
    }
    return read;
}

}  // namespace

void CharType::LoadTextLists(const std::string& dir) {
    BuildCharacterType(1, dir + "Punc", _puncMap.get());
    BuildCharacterType(0, dir + "ANum", _charTypeMap.get());
    BuildCharacterType(1, dir + "CNum1", _charTypeMap.get());
    BuildCharacterType(2, dir + "CNum2", _charTypeMap.get());
    BuildCharacterType(3, dir + "EChar", _charTypeMap.get());
    BuildCharacterType(4, dir + "Date", _charTypeMap.get());
    BuildChineseNameType(dir + "CFamilyName", dir + "CGivenName");
    BuildCharacterType(1, dir + "ForeignName", _fNameMap.get());
}

void CharType::BuildCharacterType(int code, const std::string& path, ClassMap* map) {
    std::ifstream in(path.c_str());
    if (!in) {
        Diag() << "Open " << path << " error!" << std::endl;
        return;
    }
    ReadSection(in, path, [&](const std::string& entry) {
        if (!map->emplace(entry, code).second) Diag() << path << " is error!" << std::endl;
    });
}

void CharType::BuildChineseNameType(const std::string& familyPath, const std::string& givenPath) {
    std::ifstream family(familyPath.c_str());
    if (!family) {
        Diag() << "Open " << familyPath << " error!" << std::endl;
        return;
    }
    std::ifstream given(givenPath.c_str());
    if (!given) {
        Diag() << "Open " << givenPath << " error!" << std::endl;
        return;
    }
    int familyCode = 0;
    auto addFamily = [&](const std::string& entry) {
        if (!_cNameMap->emplace(entry, familyCode).second) Diag() << familyPath << " is error!" << std::endl;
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

void CharType::LoadBinaryFile(const std::string& path) {
    BinaryReader reader;
    if (!reader.Open(path)) throw FormatError(path, -1, 0, "Can not open the Model File: " + path + "\n");
    ClassMap* const maps[4] = {_puncMap.get(), _charTypeMap.get(), _cNameMap.get(), _fNameMap.get()};
    std::string key;
    for (ClassMap* map : maps) {
        int32_t count = 0;
        reader.ReadInt32(count, "entry count");
        for (int32_t i = 0; i < count; ++i) {
            int32_t length = 0;
            int32_t value = 0;
            reader.ReadLength(length, kMaxKeyLength, "key length");
            reader.ReadBytes(static_cast<size_t>(length), key, "key");
            reader.ReadInt32(value, "value");
            map->emplace(key, value);
        }
    }
}

bool CharType::WriteBinaryFile(const std::string& path) {
    ClassMap* const maps[4] = {_puncMap.get(), _charTypeMap.get(), _cNameMap.get(), _fNameMap.get()};
    for (ClassMap* map : maps) {
        for (const ClassMap::value_type& entry : *map) {
            if (entry.first.size() > static_cast<size_t>(kMaxKeyLength)) {
                Diag() << "Cannot write " << path << ": a key of " << entry.first.size()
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

}  // namespace tarnel::detail

/*
 * Fills the four class maps from the text lists or from one binary file, and writes that binary
 * file from the maps. Text loading is lenient: it reports a bad list on the warnings stream and
 * goes on with the next. Binary loading and writing stop with an exception instead. The binary
 * reader and writer share one layout, four maps in a fixed order, so a change to one has to be
 * made in the other.
 */
#include <cstdint>
#include <fstream>
#include <ostream>

#include "chinese/CharType.h"
#include "chinese/ChineseText.h"
#include "model/Common.h"
#include "util/BinaryReader.h"
#include "util/BinaryWriter.h"
#include "util/CountedSection.h"
#include "util/FormatError.h"
#include "util/WriteError.h"

namespace tarnel::detail {

namespace {

// Reads one counted section of a list file (title line, count line, entries)
// and hands every entry to onEntry. False, after a warning, when the count
// line holds no number or the file ends early; the caller then stops reading.
template <class OnEntry>
bool ReadSection(std::istream& in, const std::string& path, std::ostream& warnings, OnEntry onEntry) {
    // The title is read only to move past it to the count line.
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
        warnings << path << ": the count line holds no number" << std::endl;
    } else if (fault.kind == SectionFault::kShort) {
        warnings << path << " holds " << fault.read << " of its " << fault.count << " entries" << std::endl;
    }
    return read;
}

}  // namespace

void CharType::LoadTextLists(const std::string& dir, std::ostream& warnings) {
    BuildCharacterType(1, dir + "Punc", _puncMap.get(), warnings);
    // Five lists share _charTypeMap and the first to name a character keeps it, so their order
    // matters. A character in both ANum and CNum1 stays 0, and the second entry only causes a
    // warning.
    BuildCharacterType(0, dir + "ANum", _charTypeMap.get(), warnings);
    BuildCharacterType(1, dir + "CNum1", _charTypeMap.get(), warnings);
    BuildCharacterType(2, dir + "CNum2", _charTypeMap.get(), warnings);
    BuildCharacterType(3, dir + "EChar", _charTypeMap.get(), warnings);
    BuildCharacterType(4, dir + "Date", _charTypeMap.get(), warnings);
    BuildChineseNameType(dir + "CFamilyName", dir + "CGivenName", warnings);
    BuildCharacterType(1, dir + "ForeignName", _fNameMap.get(), warnings);
}

void CharType::BuildCharacterType(int code, const std::string& path, ClassMap* map, std::ostream& warnings) {
    std::ifstream in(path.c_str());
    if (!in) {
        warnings << "Open " << path << " error!" << std::endl;
        return;
    }
    ReadSection(in, path, warnings, [&](const std::string& entry) {
        // emplace leaves an existing entry alone and reports false, which is how a repeat is
        // noticed.
        if (!map->emplace(entry, code).second) warnings << path << " is error!" << std::endl;
    });
}

// Gives 0 to entries of the first family section, 1 to those of the second and 2 to given-name
// characters not yet in the map. A given-name character already held as 0 becomes 3, and one held
// as 1 becomes 4. The family file therefore has to be read before the given-name file.
void CharType::BuildChineseNameType(const std::string& familyPath, const std::string& givenPath,
                                    std::ostream& warnings) {
    std::ifstream family(familyPath.c_str());
    if (!family) {
        warnings << "Open " << familyPath << " error!" << std::endl;
        return;
    }
    // Both files are opened before anything is added, so a missing one leaves _cNameMap as it was.
    std::ifstream given(givenPath.c_str());
    if (!given) {
        warnings << "Open " << givenPath << " error!" << std::endl;
        return;
    }
    int familyCode = 0;
    // familyCode is captured by reference, so the same function adds 0 in the first section and 1
    // in the second.
    auto addFamily = [&](const std::string& entry) {
        if (!_cNameMap->emplace(entry, familyCode).second) warnings << familyPath << " is error!" << std::endl;
    };
    // The second section starts where the first one ends, so it is read only if the first was
    // complete; otherwise the stream would not stand at its title line.
    if (ReadSection(family, familyPath, warnings, addFamily)) {
        familyCode = 1;
        ReadSection(family, familyPath, warnings, addFamily);
    }
    ReadSection(given, givenPath, warnings, [&](const std::string& entry) {
        std::pair<ClassMap::iterator, bool> added = _cNameMap->emplace(entry, 2);
        if (!added.second) added.first->second = added.first->second == 0 ? 3 : 4;
    });
}

// Adds to what the maps already hold: a key that is present keeps its old value, so the maps
// should be empty beforehand. Entries read before a fault stay in the maps.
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
            // The length is checked against kMaxKeyLength before it decides how many bytes to
            // read.
            reader.ReadLength(length, kMaxKeyLength, "key length");
            reader.ReadBytes(static_cast<size_t>(length), key, "key");
            reader.ReadInt32(value, "value");
            map->emplace(key, value);
        }
    }
}

void CharType::WriteBinaryFile(const std::string& path) const {
    const ClassMap* const maps[4] = {_puncMap.get(), _charTypeMap.get(), _cNameMap.get(), _fNameMap.get()};
    // All keys are measured before the file is created, so a key that is too long leaves no file
    // behind.
    for (const ClassMap* map : maps) {
        for (const ClassMap::value_type& entry : *map) {
            if (entry.first.size() > static_cast<size_t>(kMaxKeyLength)) {
                throw WriteError(path, "Cannot write " + path + ": a key of " + std::to_string(entry.first.size()) +
                                           " bytes is longer than " + std::to_string(kMaxKeyLength) + "\n");
            }
        }
    }
    BinaryWriter writer;
    writer.Create(path);
    for (const ClassMap* map : maps) {
        writer.WriteInt32(static_cast<int32_t>(map->size()));
        // An entry is its key length, the key bytes and its code, so a two-byte character takes 4
        // + 2 + 4 = 10 bytes. Hash order decides the sequence, so equal maps may give different
        // files; the loader does not depend on the order.
        for (const ClassMap::value_type& entry : *map) {
            writer.WriteInt32(static_cast<int32_t>(entry.first.size()));
            writer.WriteBytes(entry.first);
            writer.WriteInt32(entry.second);
        }
    }
    writer.Finish();
}

}  // namespace tarnel::detail

#ifndef TARNEL_CHINESE_CHARTYPE_H
#define TARNEL_CHINESE_CHARTYPE_H

#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>

#include "util/StrFun.h"

namespace tarnel::detail {

// Character classes of the Chinese analysers: punctuation, numeral kinds,
// Latin letters, date characters, Chinese-name and foreign-name characters.
// Filled once from the nine text lists or from their binary form, then read.
class CharType {
public:
    typedef std::unordered_map<std::string, int, StringKeyHash> ClassMap;

    // Longest key the binary form holds.
    static const int kMaxKeyLength = 256;

    CharType();
    ~CharType();
    CharType(const CharType&) = delete;
    CharType& operator=(const CharType&) = delete;

    int GetPuncType(const std::string& s) const;
    int GetCharType(const std::string& s) const;
    int GetCNameType(const std::string& s) const;
    int GetFNameType(const std::string& s) const;

    // The nine text lists of dir (ending in '/'). A list that cannot be
    // opened or read whole, and a repeated entry, are warned about on
    // warnings; the lists go on being read.
    void LoadTextLists(const std::string& dir, std::ostream& warnings);
    void BuildCharacterType(int code, const std::string& path, ClassMap* map, std::ostream& warnings);
    void BuildChineseNameType(const std::string& familyPath, const std::string& givenPath, std::ostream& warnings);

    // A fault throws a FormatError.
    void LoadBinaryFile(const std::string& path);
    // Throws a WriteError, leaving no file, when a key is too long for the
    // binary form or the file cannot be written.
    void WriteBinaryFile(const std::string& path) const;

private:
    static int Lookup(const ClassMap& map, const std::string& s, int absent);

    std::unique_ptr<ClassMap> _puncMap;
    std::unique_ptr<ClassMap> _charTypeMap;
    std::unique_ptr<ClassMap> _cNameMap;
    std::unique_ptr<ClassMap> _fNameMap;
};

}  // namespace tarnel::detail

#endif

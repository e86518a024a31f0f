#ifndef TARNEL_CHINESE_CHARTYPE_H
#define TARNEL_CHINESE_CHARTYPE_H

#include <memory>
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

    // The nine text lists of dir (ending in '/').
    void LoadTextLists(const std::string& dir);
    void BuildCharacterType(int code, const std::string& path, ClassMap* map);
    void BuildChineseNameType(const std::string& familyPath, const std::string& givenPath);

    // A fault throws a FormatError.
    void LoadBinaryFile(const std::string& path);
    bool WriteBinaryFile(const std::string& path);

private:
    static int Lookup(const ClassMap& map, const std::string& s, int absent);

    std::unique_ptr<ClassMap> _puncMap;
    std::unique_ptr<ClassMap> _charTypeMap;
    std::unique_ptr<ClassMap> _cNameMap;
    std::unique_ptr<ClassMap> _fNameMap;
};

}  // namespace tarnel::detail

#endif

/*
 * Answers the class lookups from the four maps. A string that is absent gets a default code and is
 * not inserted, so lookups leave the maps unchanged.
 */
#include "chinese/CharType.h"


namespace tarnel::detail {

CharType::CharType()
    : _puncMap(new ClassMap), _charTypeMap(new ClassMap), _cNameMap(new ClassMap), _fNameMap(new ClassMap) {}

CharType::~CharType() = default;

int CharType::Lookup(const ClassMap& map, const std::string& s, int absent) {
    ClassMap::const_iterator it = map.find(s);
    return it == map.end() ? absent : it->second;
}

int CharType::GetPuncType(const std::string& s) const { return _puncMap->count(s) ? 1 : 0; }

// 5 means that no list holds the character; the text lists give codes 0 to 4.
int CharType::GetCharType(const std::string& s) const { return Lookup(*_charTypeMap, s, 5); }

int CharType::GetCNameType(const std::string& s) const { return Lookup(*_cNameMap, s, 5); }

int CharType::GetFNameType(const std::string& s) const { return _fNameMap->count(s) ? 1 : 0; }

}  // namespace tarnel::detail

#ifndef TARNEL_UTIL_HANTTABLE_H
#define TARNEL_UTIL_HANTTABLE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarnel::detail {

class GbkText;

// Traditional Chinese to simplified in the engine's GBK text, one two-byte
// character for one, so a converted line keeps every byte position of its
// original and the spans found in it are spans of the original too. Phrases
// of the table settle the characters whose simplified form depends on the
// word (乾淨 gives 干净, 乾隆 stays).
class HantTable {
public:
    HantTable();

    // Reads the table file (UTF-8, written by tools/hant-table.py). Throws
    // FormatError, naming the file and line, when it cannot be read.
    void Load(const std::string& path);
    // True when gbk holds a character that only traditional text uses.
    bool HasTraditional(const std::string& gbk) const;
    // out = gbk with its traditional characters simplified; as long as gbk.
    void ToSimplified(const std::string& gbk, std::string& out) const;
    // Simplified form of a GBK word (a user word), as ToSimplified gives it.
    std::string Simplified(const std::string& gbk) const;

private:
    enum Flag : uint8_t { kTraditionalOnly = 1, kPhraseStart = 2 };

    bool AddLine(GbkText& codec, const std::string& line, std::string& error);
    // The length in bytes of the phrase of the table at gbk[pos], or 0.
    size_t PhraseAt(const std::string& gbk, size_t pos) const;

    // By two-byte GBK code: the simplified code (0 for unchanged) and flags.
    std::vector<uint16_t> _simplified;
    std::vector<uint8_t> _flags;
    std::unordered_map<std::string, std::string> _phrases;
    size_t _longestPhrase = 0;
};

}  // namespace tarnel::detail

#endif

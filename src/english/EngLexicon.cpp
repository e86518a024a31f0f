/*
 * Loads a lexicon file into a hash map once and then answers lookups by exact key. The constructor
 * gives a full table or throws.
 */
#include "english/EngLexicon.h"

#include <fstream>
#include <vector>

#include "english/EngText.h"
#include "util/FormatError.h"

namespace tarnel::detail {

EngLexicon::EngLexicon(const std::string& path) {
    std::ifstream in(path.c_str());
    if (!in) throw FormatError(path, -1, 0, "\nOpen " + path + " error.\n");
    std::vector<std::string> fields;
    std::string error;
    bool fieldsOk = true;
    const bool read = ReadCountedLines(
        in,
        [&](std::string& line) {
            SplitWhiteSpace(line, fields);
            if (fields.size() != 3) {
                // The callback returns nothing, so a bad line is only marked here and reported
                // once the reading is over.
                fieldsOk = false;
                return;
            }
            // A word listed twice keeps its last line.
            _entries[fields[0]] = Entry{fields[1], fields[2]};
        },
        error);
    if (!read) throw FormatError(path, -1, 0, "\n" + path + ": " + error + "\n");
    if (!fieldsOk) throw FormatError(path, -1, 0, "\n" + path + ": a line holds other than a word, its classes and its tags\n");
}

const EngLexicon::Entry* EngLexicon::Find(const std::string& lowered) const {
    const auto found = _entries.find(lowered);
    return found == _entries.end() ? nullptr : &found->second;
}

}  // namespace tarnel::detail

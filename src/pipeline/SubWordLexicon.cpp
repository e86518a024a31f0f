/*
 * Reads a dictionary of two counted sections into a word table that lookups search by view. Each
 * word maps to a small id of its tag name, and a second table, parallel to the names, turns that
 * id into the POS model's own. That table is filled in one go, so it has to follow the last word
 * added.
 */
#include "pipeline/SubWordLexicon.h"

#include <fstream>

#include "pipeline/TextCharacters.h"
#include "util/CountedSection.h"
#include "util/FormatError.h"
#include "util/TextSplit.h"

namespace tarnel::detail {

namespace {

FormatError Malformed(const std::string& path, const SectionFault& fault) {
    const std::string what = fault.kind == SectionFault::kNoCount
                                 ? "a count line holds no number."
                                 : "a section holds " + std::to_string(fault.read) + " of its " +
                                       std::to_string(fault.count) + " lines.";
    return FormatError(path, -1, 0, "Malformed dictionary " + path + ": " + what + "\n");
}

}  // namespace

void SubWordLexicon::Load(const std::string& path, const PosModel* tags) {
    std::ifstream in(path.c_str());
    if (!in) throw FormatError(path, -1, 0, "Open " + path + " error.\n");
    SectionFault fault;
    // The character section first; its one-character keys are no sub-words.
    if (!ReadCountedSection(in, [](const std::string&) { return true; }, fault)) throw Malformed(path, fault);
    std::vector<std::string> fields;
    const bool read = ReadCountedSection(
        in,
        [&](const std::string& line) {
            SplitWhiteSpace(line, fields);
            // A line needs three fields to count; the second is not used, and shorter lines are
            // passed over without an error.
            if (fields.size() >= 3) Add(fields[0], fields[2]);
            return true;
        },
        fault);
    if (!read) throw Malformed(path, fault);
    if (tags != nullptr) FindModelTags(*tags);
}

void SubWordLexicon::Add(const std::string& word, const std::string& tag) {
    const size_t chars = CharacterCount(word, tarnel::Encoding::Gbk);
    if (chars < 2 || _tagOf.count(word) != 0) return;
    // A new tag name takes the next index of _tags, while a known one keeps its id: tags n, v, n
    // give 0, 1, 0.
    auto id = _tagIds.emplace(tag, static_cast<uint32_t>(_tags.size()));
    if (id.second) _tags.push_back(tag);
    _words.push_back(word);
    // The key must view the deque's copy, since the caller's string may change or go away.
    _tagOf.emplace(_words.back(), id.first->second);
    if (chars > _maxChars) _maxChars = chars;
}

void SubWordLexicon::FindModelTags(const PosModel& tags) {
    _modelTags.clear();
    for (const std::string& name : _tags) _modelTags.push_back(tags.FindTag(name));
}

bool SubWordLexicon::Find(std::string_view word, int& tag) const {
    const auto found = _tagOf.find(word);
    if (found == _tagOf.end()) return false;
    // Ids past the end of _modelTags have not been matched to a model.
    tag = found->second < _modelTags.size() ? _modelTags[found->second] : -1;
    return true;
}

}  // namespace tarnel::detail

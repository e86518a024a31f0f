#include "pipeline/SubWordLexicon.h"

#include <fstream>

#include "pipeline/TextCharacters.h"
#include "util/CountedSection.h"
#include "util/GbkText.h"
#include "util/TextSplit.h"

namespace tarnel::detail {

namespace {

std::string Malformed(const std::string& path, const SectionFault& fault) {
    if (fault.kind == SectionFault::kNoCount) return "Malformed dictionary " + path + ": a count line holds no number.";
    return "Malformed dictionary " + path + ": a section holds " + std::to_string(fault.read) + " of its " +
           std::to_string(fault.count) + " lines.";
}

}  // namespace

bool SubWordLexicon::Load(const std::string& path, std::string& reason) {
    std::ifstream in(path.c_str());
    if (!in) {
        reason = "Open " + path + " error.";
        return false;
    }
    SectionFault fault;
    // The character section first; its one-character keys are no sub-words.
    if (!ReadCountedSection(in, [](const std::string&) { return true; }, fault)) {
        reason = Malformed(path, fault);
        return false;
    }
    std::vector<std::string> fields;
    const bool read = ReadCountedSection(
        in,
        [&](const std::string& line) {
            SplitWhiteSpace(line, fields);
            if (fields.size() >= 3) Add(fields[0], fields[2]);
            return true;
        },
        fault);
    if (!read) reason = Malformed(path, fault);
    return read;
}

void SubWordLexicon::Add(const std::string& word, const std::string& tag) {
    const size_t chars = CharacterCount(word, _encoding);
    if (chars < 2 || _tagOf.count(word) != 0) return;
    auto id = _tagIds.emplace(tag, static_cast<uint32_t>(_tags.size()));
    if (id.second) _tags.push_back(tag);
    _words.push_back(word);
    _tagOf.emplace(_words.back(), id.first->second);
    if (chars > _maxChars) _maxChars = chars;
}

void SubWordLexicon::CopyAsUtf8(SubWordLexicon& utf8) const {
    GbkText codec;
    std::string none;
    std::string text;
    // FromGbk puts back the stand-ins of the last ToGbk line: none here.
    codec.ToGbk("", none);
    for (const std::string& word : _words) {
        codec.FromGbk(word, text);
        utf8.Add(text, _tags[_tagOf.find(word)->second]);
    }
}

const std::string* SubWordLexicon::Find(std::string_view word) const {
    const auto found = _tagOf.find(word);
    return found == _tagOf.end() ? nullptr : &_tags[found->second];
}

}  // namespace tarnel::detail

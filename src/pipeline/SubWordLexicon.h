#ifndef TARNEL_PIPELINE_SUBWORDLEXICON_H
#define TARNEL_PIPELINE_SUBWORDLEXICON_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chinese/PosModel.h"

namespace tarnel::detail {

// The words the search granularity finds inside longer words: the words of
// two or more characters in the word section of a model set's POS
// dictionary, each with its first (most frequent) tag, in the engine's GBK.
// Complete once loaded and only read after: every thread's SubWords shares one.
class SubWordLexicon {
public:
    SubWordLexicon() = default;
    SubWordLexicon(const SubWordLexicon&) = delete;
    SubWordLexicon& operator=(const SubWordLexicon&) = delete;

    // Reads the word section of the dictionary at path; tags, when given,
    // is the POS model whose tag ids Find gives. Throws a FormatError when
    // the file cannot be read or its sections are malformed.
    void Load(const std::string& path, const PosModel* tags);
    // Adds a word of two or more characters with its tag; a word added
    // before keeps its first tag, and a shorter one is left out.
    void Add(const std::string& word, const std::string& tag);
    // Gives each tag name its id in tags' model (-1 for one it lacks).
    void FindModelTags(const PosModel& tags);

    // Whether word is listed, with tag set to the model's id of its tag
    // (-1 before FindModelTags, or for a tag that model lacks).
    bool Find(std::string_view word, int& tag) const;
    // The characters of the longest word (0 when empty).
    size_t MaxChars() const { return _maxChars; }
    size_t Size() const { return _tagOf.size(); }

private:
    // The words themselves: a deque keeps the views of _tagOf valid.
    std::deque<std::string> _words;
    std::vector<std::string> _tags;
    std::vector<int> _modelTags;
    std::unordered_map<std::string, uint32_t> _tagIds;
    std::unordered_map<std::string_view, uint32_t> _tagOf;
    size_t _maxChars = 0;
};

}  // namespace tarnel::detail

#endif

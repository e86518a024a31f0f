#ifndef TARNEL_PIPELINE_SUBWORDLEXICON_H
#define TARNEL_PIPELINE_SUBWORDLEXICON_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tarnel/Encoding.h"

namespace tarnel::detail {

// The words the search granularity finds inside longer words: the words of
// two or more characters in the word section of a model set's POS
// dictionary, each with its first (most frequent) tag, in one encoding.
class SubWordLexicon {
public:
    explicit SubWordLexicon(tarnel::Encoding encoding) : _encoding(encoding) {}
    SubWordLexicon(const SubWordLexicon&) = delete;
    SubWordLexicon& operator=(const SubWordLexicon&) = delete;

    // Reads the word section of the dictionary at path (GBK, so the lexicon
    // must be a GBK one). False, with reason set, when the file cannot be
    // read or its sections are malformed.
    bool Load(const std::string& path, std::string& reason);
    // Adds a word of two or more characters with its tag; a word added
    // before keeps its first tag, and a shorter one is left out.
    void Add(const std::string& word, const std::string& tag);
    // The same words in UTF-8 into utf8, a UTF-8 lexicon.
    void CopyAsUtf8(SubWordLexicon& utf8) const;

    // The tag of a listed word, or nullptr.
    const std::string* Find(std::string_view word) const;
    // The characters of the longest word (0 when empty).
    size_t MaxChars() const { return _maxChars; }
    size_t Size() const { return _tagOf.size(); }
    tarnel::Encoding TextEncoding() const { return _encoding; }

private:
    tarnel::Encoding _encoding;
    // The words themselves: a deque keeps the views of _tagOf valid.
    std::deque<std::string> _words;
    std::vector<std::string> _tags;
    std::unordered_map<std::string, uint32_t> _tagIds;
    std::unordered_map<std::string_view, uint32_t> _tagOf;
    size_t _maxChars = 0;
};

}  // namespace tarnel::detail

#endif

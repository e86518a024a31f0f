#ifndef TARNEL_JAVA_FIELDANALYZER_H
#define TARNEL_JAVA_FIELDANALYZER_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <tarnel/tarnel.h>

namespace tarnel::java {

// The analyser of one Lucene tokenizer (so of one thread at a time): a
// field's UTF-8 text of any size in, its tokens out as plain numbers that
// one JNI array carries.
class FieldAnalyzer {
public:
    // The ints of one token in Analyze's result.
    static const int kIntsPerToken = 4;
    // Flags of a token: a sub-word, at the position of the word before it;
    // a word of the user dictionary, as the text writes it.
    static const int32_t kSubWord = 1;
    static const int32_t kUserWord = 2;

    FieldAnalyzer(std::shared_ptr<const tarnel::ModelSet> models, tarnel::Granularity granularity);

    // The engine, for its settings (script, rules, user lexicon).
    tarnel::Analyzer& Engine() { return _analyzer; }

    // The user words, which come out whole and flagged kUserWord.
    void SetUserDictionary(const tarnel::UserDictionary& words);

    // The tokens of text, kIntsPerToken ints each: the first code point,
    // the code point after the last (both counted from the start of text),
    // the flags and the id of the tag (TagName). At the search granularity
    // each word comes before the sub-words inside it, so that start offsets
    // never go back.
    const std::vector<int32_t>& Analyze(const std::string& text);

    // The tag of an id that Analyze gave; "" for another id.
    const std::string& TagName(int32_t id) const;

private:
    void AnalyzePiece(const std::string& piece, size_t firstCodePoint);
    void Add(const tarnel::Token& token, size_t firstCodePoint);
    int32_t TagId(const std::string& tag);

    // The analyser's room for a line: the longest piece it is given, as the
    // search-index extensions cut their documents.
    static const size_t kMostPieceBytes = 4096;

    tarnel::Analyzer _analyzer;
    tarnel::Granularity _granularity;
    std::vector<std::pair<size_t, size_t>> _pieces;
    std::vector<int32_t> _tokens;
    std::vector<std::string> _tagNames;
    std::unordered_map<std::string, int32_t> _tagIds;
    std::unordered_set<std::string> _userWords;
};

}  // namespace tarnel::java

#endif

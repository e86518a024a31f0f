#ifndef TARNEL_KEYWORDS_H
#define TARNEL_KEYWORDS_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tarnel/Analyzer.h"
#include "tarnel/ModelSet.h"

namespace tarnel {

// TfIdf weighs a candidate by its count in the text times its inverse
// document frequency; TextRank ranks the candidates of a co-occurrence
// graph (a window of five words) by PageRank.
enum class KeywordMethod { TfIdf, TextRank };

// "tfidf" or "textrank"; false for another name.
bool KeywordMethodByName(const std::string& name, KeywordMethod& method);

// The inverse document frequencies and the stop words that keyword
// extraction reads, in UTF-8. A loaded table is immutable and shared; the
// With calls give a new table with one part replaced.
class KeywordTable {
public:
    // The table of a model set (the files Idf and StopWords, loaded with
    // ModelParts::keywords); an empty table, which weighs every word alike
    // and stops none, when the set has none.
    static std::shared_ptr<const KeywordTable> Of(const ModelSet& models);
    // jieba's formats: "word idf" per line; one stop word per line. Blank
    // lines are skipped. LoadFailure names the file and the line of a
    // fault, or the file that cannot be read.
    std::shared_ptr<const KeywordTable> WithIdf(const std::string& path) const;
    std::shared_ptr<const KeywordTable> WithStopWords(const std::string& path) const;

    // The inverse document frequency of word; the table's median for a
    // word it does not hold.
    double Idf(const std::string& word) const;
    bool IsStopWord(const std::string& word) const;
    // Whether the table holds the IDF of word.
    bool Holds(const std::string& word) const;
    size_t Size() const;

    class Impl;
    explicit KeywordTable(std::shared_ptr<const Impl> impl);
    ~KeywordTable();

private:
    std::shared_ptr<const Impl> _impl;
};

// A keyword and its weight (TfIdf: count times IDF over the text's word
// count; TextRank: its rank over the best one's).
struct Keyword {
    std::string word;
    double weight = 0;
};

struct KeywordRequest {
    KeywordMethod method = KeywordMethod::TfIdf;
    // How many keywords, best first; 0 for every candidate.
    size_t k = 20;
    // The POS tags of the candidates; empty for the method's own: for
    // TfIdf every word but punctuation, for TextRank ns, n, vn and v.
    std::vector<std::string> allowPos;
    // nullptr for the model set's table.
    const KeywordTable* table = nullptr;
};

// The keywords of text (any number of sentences and lines) in the
// analyser's encoding, best first (ties in the order of their first
// occurrence). Candidates are words of two characters or more that are no
// stop words and carry an allowed tag. An empty text or one without
// candidates gives none. The analyser's set needs Chinese POS tagging
// (std::logic_error otherwise).
std::vector<Keyword> ExtractKeywords(Analyzer& analyzer, const std::string& text, const KeywordRequest& request);

}  // namespace tarnel

#endif

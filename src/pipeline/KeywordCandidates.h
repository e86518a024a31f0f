#ifndef TARNEL_PIPELINE_KEYWORDCANDIDATES_H
#define TARNEL_PIPELINE_KEYWORDCANDIDATES_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "chinese/PosModel.h"
#include "tarnel/Keywords.h"
#include "util/GbkText.h"

namespace tarnel::detail {

// A keyword candidate: a word or a phrase, its count and, once weighed, its weight.
struct KeywordCandidate {
    std::string word;
    size_t count = 0;
    double weight = 0;
    // A phrase's words, as candidates (kNone for one that is none) and as text.
    std::vector<size_t> parts;
    std::vector<std::string> partWords;
};

// The words of a text in order, each with its candidate or kNone, and the
// phrases (candidates too, after the words).
struct KeywordCandidates {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<KeywordCandidate> candidates;
    std::vector<size_t> sequence;
    std::vector<KeywordCandidate> phrases;
};

// Finds the candidates of a text, sentence by sentence: words of two
// characters or more, with an allowed tag, that are no stop words, and
// (with the method's own tags) phrases of two or three adjacent nouns and
// verbs seen twice or more. A word has the first tag that the POS
// dictionary lists for it rather than the tagger's (the segmentation alone
// takes a third of the time of the tagger's search, and F1 on the CSL
// abstracts is the same within 0.001; any listed tag scored lower); an
// unlisted word is a noun, or by its characters nx, m or w. One finder
// serves one text.
class KeywordCandidateFinder {
public:
    // Throws std::logic_error when the analyser's set has no POS model.
    KeywordCandidateFinder(tarnel::Analyzer& analyzer, const tarnel::KeywordRequest& request,
                           const tarnel::KeywordTable& table);

    KeywordCandidates Find(const std::string& text);
    // The table's form of word: UTF-8.
    std::string Key(const std::string& word);

private:
    void JoinNames(const std::string& line, std::vector<tarnel::Token>& tokens) const;
    std::string DictionaryTag(const std::string& word);
    void Add(const tarnel::Token& token, KeywordCandidates& found);
    void AddPhrases(const std::string& line, const std::vector<tarnel::Token>& tokens, size_t first,
                    KeywordCandidates& found);
    bool IsPhrasePart(const tarnel::Token& token);
    void AddPhrase(const std::string& line, const std::vector<tarnel::Token>& tokens, size_t from, size_t last,
                   size_t first, KeywordCandidates& found);
    bool Allowed(const std::string& tag) const;
    bool IsCandidate(const tarnel::Token& token);
    size_t Characters(const std::string& word) const;

    tarnel::Analyzer& _analyzer;
    const tarnel::KeywordRequest& _request;
    const tarnel::KeywordTable& _table;
    const PosModel& _posModel;
    GbkText _codec;
    std::string _gbk;
    std::unordered_map<std::string, size_t> _index;
    std::unordered_map<std::string, size_t> _phraseIndex;
};

}  // namespace tarnel::detail

#endif

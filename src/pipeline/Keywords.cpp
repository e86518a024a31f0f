#include "tarnel/Keywords.h"

#include <algorithm>
#include <unordered_map>

#include "pipeline/TextCharacters.h"
#include "tarnel/Sentences.h"
#include "util/GbkText.h"

namespace tarnel {

namespace {

// jieba's TextRank: a window of five words, a damping of 0.85 and ten rounds.
const size_t kWindow = 5;
const double kDamping = 0.85;
const int kRounds = 10;

struct Candidate {
    std::string word;
    size_t count = 0;
    double weight = 0;
};

// The words of a text in order, each with its candidate or kNone.
struct CandidateWords {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<Candidate> candidates;
    std::vector<size_t> sequence;
};

bool AllowedByDefault(KeywordMethod method, const std::string& tag) {
    if (method == KeywordMethod::TfIdf) return tag != "w";
    return tag == "ns" || tag == "n" || tag == "vn" || tag == "v";
}

std::string AsciiLower(std::string word) {
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return word;
}

// Finds the candidates of text: words of two characters or more, with an
// allowed tag, that are no stop words.
class CandidateFinder {
public:
    CandidateFinder(Analyzer& analyzer, const KeywordRequest& request, const KeywordTable& table)
        : _analyzer(analyzer), _request(request), _table(table) {}

    CandidateWords Find(const std::string& text) {
        CandidateWords found;
        for (const SentenceSpan& sentence : SplitSentences(_analyzer.Models(), text, _analyzer.TextEncoding())) {
            const std::string line = text.substr(sentence.begin, sentence.end - sentence.begin);
            for (const Token& token : _analyzer.Analyze(Task::SegPos, line)) Add(token, found);
        }
        return found;
    }

    // The table's form of word: UTF-8.
    std::string Key(const std::string& word) {
        if (_analyzer.TextEncoding() == Encoding::Utf8) return word;
        std::string utf8;
        _codec.FromGbk(word, utf8);
        return utf8;
    }

private:
    void Add(const Token& token, CandidateWords& found) {
        auto known = _index.find(token.text);
        size_t index = CandidateWords::kNone;
        if (known != _index.end()) {
            index = known->second;
        } else if (IsCandidate(token)) {
            index = found.candidates.size();
            found.candidates.push_back(Candidate{token.text, 0, 0});
        }
        // A word's tag may differ from one place to the next: each place is judged by its own.
        if (index != CandidateWords::kNone && !Allowed(token.tag)) index = CandidateWords::kNone;
        if (known == _index.end() && index != CandidateWords::kNone) _index.emplace(token.text, index);
        if (index != CandidateWords::kNone) ++found.candidates[index].count;
        found.sequence.push_back(index);
    }

    bool Allowed(const std::string& tag) const {
        if (_request.allowPos.empty()) return AllowedByDefault(_request.method, tag);
        return std::find(_request.allowPos.begin(), _request.allowPos.end(), tag) != _request.allowPos.end();
    }

    bool IsCandidate(const Token& token) {
        if (!Allowed(token.tag)) return false;
        if (detail::CharacterCount(token.text, _analyzer.TextEncoding()) < 2) return false;
        return !_table.IsStopWord(AsciiLower(Key(token.text)));
    }

    Analyzer& _analyzer;
    const KeywordRequest& _request;
    const KeywordTable& _table;
    detail::GbkText _codec;
    std::unordered_map<std::string, size_t> _index;
};

void WeighByIdf(CandidateFinder& finder, const KeywordTable& table, CandidateWords& words) {
    size_t total = 0;
    for (const Candidate& candidate : words.candidates) total += candidate.count;
    for (Candidate& candidate : words.candidates) {
        candidate.weight = static_cast<double>(candidate.count) * table.Idf(finder.Key(candidate.word)) /
                           static_cast<double>(total);
    }
}

// PageRank over the undirected graph whose edges join candidates that come
// within the window of each other, weighted by how often they do.
void WeighByRank(CandidateWords& words) {
    const size_t n = words.candidates.size();
    std::vector<std::unordered_map<size_t, double>> edges(n);
    const std::vector<size_t>& sequence = words.sequence;
    for (size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i] == CandidateWords::kNone) continue;
        for (size_t j = i + 1; j < sequence.size() && j < i + kWindow; ++j) {
            if (sequence[j] == CandidateWords::kNone) continue;
            edges[sequence[i]][sequence[j]] += 1;
            edges[sequence[j]][sequence[i]] += 1;
        }
    }
    std::vector<double> outWeight(n, 0);
    for (size_t v = 0; v < n; ++v) {
        for (const auto& edge : edges[v]) outWeight[v] += edge.second;
    }
    std::vector<double> rank(n, 1.0 / static_cast<double>(n));
    std::vector<double> next(n);
    for (int round = 0; round < kRounds; ++round) {
        for (size_t v = 0; v < n; ++v) {
            double sum = 0;
            for (const auto& edge : edges[v]) sum += edge.second / outWeight[edge.first] * rank[edge.first];
            next[v] = (1 - kDamping) + kDamping * sum;
        }
        rank.swap(next);
    }
    const double best = *std::max_element(rank.begin(), rank.end());
    for (size_t v = 0; v < n; ++v) words.candidates[v].weight = rank[v] / best;
}

}  // namespace

bool KeywordMethodByName(const std::string& name, KeywordMethod& method) {
    if (name != "tfidf" && name != "textrank") return false;
    method = name == "tfidf" ? KeywordMethod::TfIdf : KeywordMethod::TextRank;
    return true;
}

std::vector<Keyword> ExtractKeywords(Analyzer& analyzer, const std::string& text, const KeywordRequest& request) {
    const std::shared_ptr<const KeywordTable> own = request.table ? nullptr : KeywordTable::Of(analyzer.Models());
    const KeywordTable& table = request.table ? *request.table : *own;
    CandidateFinder finder(analyzer, request, table);
    CandidateWords words = finder.Find(text);
    std::vector<Keyword> keywords;
    if (words.candidates.empty()) return keywords;
    if (request.method == KeywordMethod::TfIdf) {
        WeighByIdf(finder, table, words);
    } else {
        WeighByRank(words);
    }
    // Candidates are in the order of their first place, which breaks ties.
    std::stable_sort(words.candidates.begin(), words.candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    const size_t k = request.k == 0 ? words.candidates.size() : std::min(request.k, words.candidates.size());
    for (size_t i = 0; i < k; ++i) keywords.push_back(Keyword{words.candidates[i].word, words.candidates[i].weight});
    return keywords;
}

}  // namespace tarnel

/*
 * Picks the keywords of a text and weighs them by TF-IDF or by TextRank. ExtractKeywords gets
 * single words and phrases from a KeywordCandidateFinder, lets one of the two weighing functions
 * fill in their weights, then merges both lists, sorts them and keeps the first k. The weighing
 * functions work in place on the KeywordCandidates, and in both a phrase is weighed through the
 * words it is made of.
 */
#include "tarnel/Keywords.h"

#include <algorithm>
#include <unordered_map>

#include "pipeline/KeywordCandidates.h"

namespace tarnel {

namespace {

// jieba's TextRank: a window of five words, a damping of 0.85 and ten rounds.
const size_t kWindow = 5;
const double kDamping = 0.85;
const int kRounds = 10;
// A phrase weighs as its best word (TF-IDF: or itself, when the table
// holds it) times this: TF-IDF, TextRank.
const double kPhraseIdfBoost = 2.0;
const double kPhraseRankBoost = 1.5;

using detail::KeywordCandidate;
using detail::KeywordCandidateFinder;
using detail::KeywordCandidates;

// A count is taken as a share of all candidate occurrences: a word seen 2 times among 8 with an
// idf of 6 weighs 2 * 6 / 8 = 1.5. A phrase seen once whose best idf is 6 gets 1 * 6 * 2.0 / 8 =
// 1.5 as well.
void WeighByIdf(KeywordCandidateFinder& finder, const KeywordTable& table, KeywordCandidates& words) {
    size_t total = 0;
    for (const KeywordCandidate& candidate : words.candidates) total += candidate.count;
    for (KeywordCandidate& candidate : words.candidates) {
        candidate.weight = static_cast<double>(candidate.count) * table.Idf(finder.Key(candidate.word)) /
                           static_cast<double>(total);
    }
    for (KeywordCandidate& phrase : words.phrases) {
        const std::string key = finder.Key(phrase.word);
        double idf = table.Holds(key) ? table.Idf(key) : 0;
        for (const std::string& part : phrase.partWords) idf = std::max(idf, table.Idf(finder.Key(part)));
        // With phrases but no single words total is 0, so the divisor is held at 1 or more.
        phrase.weight =
            static_cast<double>(phrase.count) * idf * kPhraseIdfBoost / static_cast<double>(std::max<size_t>(total, 1));
    }
}

// PageRank over the undirected graph whose edges join candidates that come
// within the window of each other, weighted by how often they do.
void WeighByRank(KeywordCandidates& words) {
    const size_t n = words.candidates.size();
    std::vector<std::unordered_map<size_t, double>> edges(n);
    const std::vector<size_t>& sequence = words.sequence;
    for (size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i] == KeywordCandidates::kNone) continue;
        // The window counts places in the sequence, kNone ones included, so a word meets the four
        // places after it. Adding the edge at both ends keeps the graph symmetric; a word that
        // meets itself gets 2 on its own edge.
        for (size_t j = i + 1; j < sequence.size() && j < i + kWindow; ++j) {
            if (sequence[j] == KeywordCandidates::kNone) continue;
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
            // A neighbour shares out its rank by edge weight. Its outWeight is above 0 here
            // because each edge is stored at both ends; a word with no edges has an empty sum and
            // ends at 1 - 0.85 = 0.15.
            for (const auto& edge : edges[v]) sum += edge.second / outWeight[edge.first] * rank[edge.first];
            next[v] = (1 - kDamping) + kDamping * sum;
        }
        // Writing to next and swapping lets a whole round read the ranks of the round before.
        rank.swap(next);
    }
    const double best = n == 0 ? 1 : *std::max_element(rank.begin(), rank.end());
    for (size_t v = 0; v < n; ++v) words.candidates[v].weight = rank[v] / best;
    for (KeywordCandidate& phrase : words.phrases) {
        for (size_t part : phrase.parts) {
            if (part != KeywordCandidates::kNone) phrase.weight = std::max(phrase.weight, words.candidates[part].weight);
        }
        phrase.weight *= kPhraseRankBoost;
    }
}

}  // namespace

// An unknown name leaves method as it was.
bool KeywordMethodByName(const std::string& name, KeywordMethod& method) {
    if (name != "tfidf" && name != "textrank") return false;
    method = name == "tfidf" ? KeywordMethod::TfIdf : KeywordMethod::TextRank;
    return true;
}

std::vector<Keyword> ExtractKeywords(Analyzer& analyzer, const std::string& text, const KeywordRequest& request) {
    // own keeps the model set's table alive while table refers to it.
    const std::shared_ptr<const KeywordTable> own = request.table ? nullptr : KeywordTable::Of(analyzer.Models());
    const KeywordTable& table = request.table ? *request.table : *own;
    KeywordCandidateFinder finder(analyzer, request, table);
    KeywordCandidates words = finder.Find(text);
    std::vector<Keyword> keywords;
    if (words.candidates.empty() && words.phrases.empty()) return keywords;
    // Weighing has to come before the phrases join the candidates and before the sort: parts holds
    // indexes into candidates, and the total counts single words only.
    if (request.method == KeywordMethod::TfIdf) {
        WeighByIdf(finder, table, words);
    } else {
        WeighByRank(words);
    }
    // A phrase ties after the words it holds, which come first in the text.
    for (KeywordCandidate& phrase : words.phrases) words.candidates.push_back(std::move(phrase));
    // Candidates are in the order of their first place, which breaks ties.
    std::stable_sort(words.candidates.begin(), words.candidates.end(),
                     [](const KeywordCandidate& a, const KeywordCandidate& b) { return a.weight > b.weight; });
    // A k of 0 asks for all of them.
    const size_t k = request.k == 0 ? words.candidates.size() : std::min(request.k, words.candidates.size());
    for (size_t i = 0; i < k; ++i) keywords.push_back(Keyword{words.candidates[i].word, words.candidates[i].weight});
    return keywords;
}

}  // namespace tarnel

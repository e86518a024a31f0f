/*
 * Counts adjacent token pairs and turns them into an interpolated bigram model that can be queried
 * or written as ARPA text. AddSentence fills the pair counts; Estimate builds the per-context
 * lists first and then the unigrams, which rest on the continuation counts of that first step. A
 * word's id is its index in _words, _contexts and _continuation alike. Adding a non-empty sentence
 * clears _estimated, so Estimate must run again before the queries give values or a file is
 * written.
 */
#include "NgramEstimator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>

namespace tarnel::detail {

namespace {

// These ids hold because the constructor registers the three markers in this order before any
// other word.
const int kBeginId = 0;
const int kEndId = 1;
const int kUnknownId = 2;

// Every discount keeps some mass for unseen words, and never takes more than
// the count itself.
const double kMinDiscount = 0.1;
// Used when there are no singletons or no doubletons to estimate from.
const NgramEstimator::Discounts kFallbackDiscounts{0.5, 1.0, 1.5};

// The log10 probability of "<s>", which is never predicted.
const char* const kNeverText = "-99";

// The first id takes the upper 32 bits and the second the lower, which BuildContexts takes apart
// again. The casts through uint32_t keep a sign bit from spreading into the other half.
uint64_t PairKey(int first, int second) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) | static_cast<uint32_t>(second);
}

double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

// Fixed notation keeps the values on the reader's fast path and never prints
// a positive logarithm for a probability that rounds up to one.
void WriteLog(std::ostream& out, double linear) {
    out << std::fixed << std::setprecision(6) << std::min(std::log10(linear), 0.0);
}

}  // namespace

const char* const NgramEstimator::kBegin = "<s>";
const char* const NgramEstimator::kEnd = "</s>";
const char* const NgramEstimator::kUnknown = "<unk>";

double NgramEstimator::Discounts::For(int count) const {
    if (count <= 0) {
        return 0.0;
    }
    return count == 1 ? one : count == 2 ? two : threePlus;
}

NgramEstimator::NgramEstimator() {
    IdOf(kBegin);
    IdOf(kEnd);
    IdOf(kUnknown);
}

int NgramEstimator::IdOf(const std::string& word) {
    // emplace leaves a known word's entry alone, so the size is used as an id only for a new word.
    // The push_back that follows keeps _words[id] equal to that word.
    const auto inserted = _ids.emplace(word, static_cast<int>(_words.size()));
    if (inserted.second) {
        _words.push_back(word);
    }
    return inserted.first->second;
}

int NgramEstimator::FindId(const std::string& word) const {
    const auto found = _ids.find(word);
    return found == _ids.end() ? kUnknownId : found->second;
}

void NgramEstimator::AddSentence(const std::vector<std::string>& tokens) {
    if (tokens.empty()) {
        return;
    }
    int previous = kBeginId;
    for (const std::string& token : tokens) {
        const int id = IdOf(token);
        ++_bigramCounts[PairKey(previous, id)];
        previous = id;
    }
    // The end marker is counted as a successor, so the last token of a sentence has a context
    // entry too.
    ++_bigramCounts[PairKey(previous, kEndId)];
    _estimated = false;
}

// Each discount is clamped so that it stays positive and within its count. With n1 = 100, n2 = 40,
// n3 = 20 and n4 = 10, y is 100 / 180 = 0.556, which gives one = 0.556, two = 1.167 and threePlus
// = 1.889. Without n3 the last formula would divide by zero, so the value of two is used.
NgramEstimator::Discounts NgramEstimator::ComputeDiscounts(long long n1, long long n2, long long n3, long long n4) {
    if (n1 <= 0 || n2 <= 0) {
        return kFallbackDiscounts;
    }
    const double y = static_cast<double>(n1) / static_cast<double>(n1 + 2 * n2);
    const double one = 1.0 - 2.0 * y * static_cast<double>(n2) / static_cast<double>(n1);
    const double two = 2.0 - 3.0 * y * static_cast<double>(n3) / static_cast<double>(n2);
    const double threePlus = n3 > 0 ? 3.0 - 4.0 * y * static_cast<double>(n4) / static_cast<double>(n3) : two;
    return {Clamp(one, kMinDiscount, 1.0), Clamp(two, kMinDiscount, 2.0), Clamp(threePlus, kMinDiscount, 3.0)};
}

bool NgramEstimator::Estimate() {
    if (_bigramCounts.empty()) {
        std::cerr << "No tokens to estimate a language model from" << std::endl;
        return false;
    }
    // This must run first, as it fills the _continuation counts that EstimateUnigrams reads.
    BuildContexts();
    EstimateUnigrams();
    _estimated = true;
    return true;
}

void NgramEstimator::BuildContexts() {
    _contexts.assign(_words.size(), Context());
    _continuation.assign(_words.size(), 0);
    long long countOfCounts[5] = {0, 0, 0, 0, 0};
    for (const auto& entry : _bigramCounts) {
        const int context = static_cast<int>(entry.first >> 32);
        const int word = static_cast<int>(entry.first & 0xffffffffu);
        _contexts[context].successors.emplace_back(word, entry.second);
        _contexts[context].total += entry.second;
        // Each map entry is a distinct pair, so this counts the different contexts of the word,
        // not its occurrences.
        ++_continuation[word];
        ++countOfCounts[std::min(entry.second, 4)];
    }
    _bigramDiscounts = ComputeDiscounts(countOfCounts[1], countOfCounts[2], countOfCounts[3], countOfCounts[4]);
    for (Context& context : _contexts) {
        // BigramCount searches this list by halves, so it must be ordered by id. The order also
        // makes the written bigrams independent of the hash map's order.
        std::sort(context.successors.begin(), context.successors.end());
        // A context that nothing followed keeps its back-off of 1.0, and the division by its total
        // is avoided.
        if (context.total == 0) {
            continue;
        }
        double reserved = 0.0;
        for (const auto& successor : context.successors) {
            reserved += std::min(_bigramDiscounts.For(successor.second), static_cast<double>(successor.second));
        }
        // The mass the discounts take away is what the unigrams share. Successor counts 1 and 3
        // with discounts 0.5 and 1.5 reserve 2.0 of a total of 4, so the back-off is 0.5.
        context.backoff = reserved / static_cast<double>(context.total);
    }
}

// The unigrams count the distinct contexts a word follows, and are
// interpolated with the uniform distribution over the predicted words.
void NgramEstimator::EstimateUnigrams() {
    long long countOfCounts[5] = {0, 0, 0, 0, 0};
    _continuationTotal = 0;
    for (int count : _continuation) {
        _continuationTotal += count;
        if (count > 0) {
            ++countOfCounts[std::min(count, 4)];
        }
    }
    _unigramDiscounts = ComputeDiscounts(countOfCounts[1], countOfCounts[2], countOfCounts[3], countOfCounts[4]);
    double reserved = 0.0;
    for (int count : _continuation) {
        reserved += std::min(_unigramDiscounts.For(count), static_cast<double>(count));
    }
    // The total cannot be zero here, because Estimate has already turned away an empty set of
    // pairs.
    _uniformWeight = reserved / static_cast<double>(_continuationTotal);
}

double NgramEstimator::UnigramProbOf(int id) const {
    if (id == kBeginId) {
        return 0.0;
    }
    const int count = _continuation[id];
    const double discounted = std::max(count - _unigramDiscounts.For(count), 0.0);
    // "<s>" gets no share of the uniform mass, hence the minus one. With a discounted count of
    // 1.5, a continuation total of 10, a uniform weight of 0.2 and 4 predicted words, the result
    // is 0.15 + 0.05 = 0.2.
    const double predicted = static_cast<double>(_words.size() - 1);
    return discounted / static_cast<double>(_continuationTotal) + _uniformWeight / predicted;
}

int NgramEstimator::BigramCount(const Context& context, int word) const {
    // Stored counts are at least 1, so (word, 0) sorts just before the word's own entry and the
    // search lands on it if there is one.
    const auto found = std::lower_bound(context.successors.begin(), context.successors.end(),
                                        std::make_pair(word, 0));
    return found != context.successors.end() && found->first == word ? found->second : 0;
}

double NgramEstimator::BigramProbOf(int context, int word) const {
    const Context& data = _contexts[context];
    const double lower = UnigramProbOf(word);
    if (data.total == 0) {
        return lower;
    }
    const int count = BigramCount(data, word);
    const double discounted = std::max(count - _bigramDiscounts.For(count), 0.0);
    // For an unseen pair the first term is 0 and the back-off times the unigram remains, just what
    // an ARPA reader computes for a missing bigram. A count of 3 with discount 1.5, total 4,
    // back-off 0.5 and unigram 0.2 gives 0.375 + 0.1 = 0.475.
    return discounted / static_cast<double>(data.total) + data.backoff * lower;
}

double NgramEstimator::UnigramProb(const std::string& word) const {
    return _estimated ? UnigramProbOf(FindId(word)) : 0.0;
}

double NgramEstimator::BigramProb(const std::string& context, const std::string& word) const {
    return _estimated ? BigramProbOf(FindId(context), FindId(word)) : 0.0;
}

std::vector<std::string> NgramEstimator::PredictedWords() const {
    // Id 0 is "<s>", which is skipped because it is never predicted.
    return std::vector<std::string>(_words.begin() + 1, _words.end());
}

size_t NgramEstimator::BigramTypes() const { return _bigramCounts.size(); }

void NgramEstimator::WriteArpaBody(std::ostream& out) const {
    out << "\n\\data\\\n";
    out << "ngram 1=" << _words.size() << "\n";
    out << "ngram 2=" << BigramTypes() << "\n";
    out << "\n\\1-grams:\n";
    for (size_t id = 0; id < _words.size(); ++id) {
        const int word = static_cast<int>(id);
        if (word == kBeginId) {
            out << kNeverText;
        } else {
            WriteLog(out, UnigramProbOf(word));
        }
        out << "\t" << _words[id];
        // An ARPA reader takes a missing back-off as weight 1, which is the value such a context
        // holds. For the others the minimum discount keeps the weight above zero, so its logarithm
        // is finite.
        if (_contexts[id].total > 0) {
            out << "\t";
            WriteLog(out, _contexts[id].backoff);
        }
        out << "\n";
    }
    out << "\n\\2-grams:\n";
    for (size_t id = 0; id < _words.size(); ++id) {
        for (const auto& successor : _contexts[id].successors) {
            WriteLog(out, BigramProbOf(static_cast<int>(id), successor.first));
            out << "\t" << _words[id] << " " << _words[successor.first] << "\n";
        }
    }
    out << "\n\\end\\\n";
}

bool NgramEstimator::WriteArpa(const std::string& path) const {
    if (!_estimated) {
        std::cerr << "The language model has not been estimated" << std::endl;
        return false;
    }
    std::ofstream out(path.c_str(), std::ios::binary);
    if (out) {
        WriteArpaBody(out);
        // Closing writes out what is still buffered, so the test below covers opening, writing and
        // closing together.
        out.close();
    }
    if (!out) {
        std::cerr << "Cannot write " << path << std::endl;
        // A partly written model must not be mistaken for a complete one.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace tarnel::detail

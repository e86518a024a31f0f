#ifndef TARNEL_TOOLS_TRAIN_NGRAMESTIMATOR_H
#define TARNEL_TOOLS_TRAIN_NGRAMESTIMATOR_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarnel::detail {

// Interpolated modified Kneser-Ney bigram model (Chen & Goodman) estimated
// from sentences of tokens. Each sentence is framed by "<s>" and "</s>";
// "<unk>" takes its share of the uniform mass the unigrams are interpolated
// with. The model is written in the ARPA back-off form: the back-off weight
// of a context is exactly its interpolation weight, so a back-off lookup
// reproduces the interpolated probabilities.
class NgramEstimator {
public:
    // Absolute discounts for counts of 1, 2 and 3 or more.
    struct Discounts {
        double one;
        double two;
        double threePlus;
        double For(int count) const;
    };

    static const char* const kBegin;
    static const char* const kEnd;
    static const char* const kUnknown;

    NgramEstimator();

    // Counts one sentence (without boundary tokens); an empty one is ignored.
    void AddSentence(const std::vector<std::string>& tokens);
    // Computes discounts and weights; false with a message when nothing was counted.
    bool Estimate();

    // From the numbers of n-grams seen once, twice, three and four times.
    static Discounts ComputeDiscounts(long long n1, long long n2, long long n3, long long n4);

    const Discounts& BigramDiscounts() const { return _bigramDiscounts; }
    const Discounts& UnigramDiscounts() const { return _unigramDiscounts; }

    // Linear probabilities after Estimate; a word never seen counts as "<unk>",
    // an unseen context has no bigrams.
    double UnigramProb(const std::string& word) const;
    double BigramProb(const std::string& context, const std::string& word) const;
    // The words the model can predict: every token, "</s>" and "<unk>".
    std::vector<std::string> PredictedWords() const;

    // Writes the estimated model; false with "Cannot write " + path on failure.
    bool WriteArpa(const std::string& path) const;

private:
    // The words that followed one context, by id, with their counts.
    struct Context {
        long long total = 0;
        double backoff = 1.0;
        std::vector<std::pair<int, int>> successors;
    };

    int IdOf(const std::string& word);
    int FindId(const std::string& word) const;
    void BuildContexts();
    void EstimateUnigrams();
    double UnigramProbOf(int id) const;
    double BigramProbOf(int context, int word) const;
    int BigramCount(const Context& context, int word) const;
    size_t BigramTypes() const;
    void WriteArpaBody(std::ostream& out) const;

    std::unordered_map<std::string, int> _ids;
    std::vector<std::string> _words;
    std::unordered_map<uint64_t, int> _bigramCounts;

    std::vector<Context> _contexts;
    std::vector<int> _continuation;
    long long _continuationTotal = 0;
    double _uniformWeight = 0.0;
    Discounts _bigramDiscounts{0.0, 0.0, 0.0};
    Discounts _unigramDiscounts{0.0, 0.0, 0.0};
    bool _estimated = false;
};

}  // namespace tarnel::detail

#endif

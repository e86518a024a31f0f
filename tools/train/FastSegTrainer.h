#ifndef TARNEL_TOOLS_TRAIN_FASTSEGTRAINER_H
#define TARNEL_TOOLS_TRAIN_FASTSEGTRAINER_H

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/FastSegFeatures.h"
#include "chinese/FastSegModel.h"
#include "chinese/LexiconMarks.h"
#include "model/Lexicon.h"

namespace tarnel::detail {

// An averaged structured perceptron over the observations of
// FastSegFeatures and the tag transitions, decoded with the runtime's own
// Viterbi; its weights are then scaled into int16 for FastSegModel.
class FastSegTrainer {
public:
    // lexicon: the lexicon the model marks sentences with (nullptr: none);
    // both must outlive the trainer.
    FastSegTrainer(const CharType& charType, const Lexicon* lexicon);

    // False (nothing added) when a character would span two words.
    bool AddSentence(const std::vector<std::string>& words);
    // Leaves out the observations seen fewer than cutoff times.
    void ApplyCutoff(int cutoff);
    // iterations passes over the sentences in a fixed shuffled order, each
    // pass's share of wrong sentences on progress.
    void Train(int iterations, std::ostream& progress);
    // The averaged weights, scaled; rows of only zeros are left out.
    FastSegModel::Weights Result() const;

    size_t SentenceCount() const { return _sentences.size(); }
    size_t FeatureCount() const { return _keys.size(); }

private:
    static constexpr uint32_t kDropped = UINT32_MAX;
    struct Sentence {
        size_t firstChar;
        size_t chars;
        size_t firstObservation;
        size_t observations;
    };
    // An averaged weight: its value now and the sum of its updates, each
    // weighted by the step it was made at.
    struct Averaged {
        double value = 0;
        double steps = 0;
        void Add(double delta, double step) {
            value += delta;
            steps += delta * step;
        }
        double Mean(double step) const { return value - steps / step; }
    };
    // Whether the sentence came out wrong; updates the weights when it did.
    bool Learn(const Sentence& sentence);
    void Update(const Sentence& sentence, const std::vector<int>& gold, const std::vector<int>& found);
    double Weight(uint32_t id, int k, int tag) const;
    // visit(id, k, i) for each kept observation of the sentence and each
    // position i of the sentence that slot k of its row speaks for.
    template <class Visit>
    void ForEachRowPosition(const Sentence& sentence, Visit visit) const {
        for (size_t o = sentence.firstObservation; o < sentence.firstObservation + sentence.observations; ++o) {
            const uint32_t id = _observationIds[o];
            if (id == kDropped) continue;
            const FastSegFeatures::Kind kind = FastSegFeatures::KindOf(_keys[id]);
            const long first = _observationAt[o] + FastSegFeatures::FirstOffset(kind);
            for (int k = 0; k < FastSegFeatures::Width(kind); ++k) {
                const long at = first + k;
                if (at >= 0 && at < static_cast<long>(sentence.chars)) visit(id, k, static_cast<size_t>(at));
            }
        }
    }

    const CharType& _charType;
    const Lexicon* _lexicon;
    LexiconMarks _marks;
    std::vector<std::string> _chars;
    std::vector<std::string> _tagNames;
    std::vector<FastSegFeatures::CharCodes> _codes;
    std::vector<FastSegFeatures::Observation> _seen;

    std::vector<Sentence> _sentences;
    std::vector<uint8_t> _tags;
    std::vector<uint32_t> _observationIds;
    std::vector<int32_t> _observationAt;
    std::unordered_map<uint64_t, uint32_t> _ids;
    std::vector<uint64_t> _keys;
    std::vector<uint32_t> _counts;
    std::vector<size_t> _rowStart;
    std::vector<Averaged> _weights;
    Averaged _transitions[FastSegModel::kTags + 1][FastSegModel::kTags];
    Averaged _ends[FastSegModel::kTags];
    double _step = 1;

    std::vector<double> _emissions;
    std::vector<uint8_t> _back;
    std::vector<int> _found;
    double _foundScore = 0;
    std::vector<int> _gold;
};

}  // namespace tarnel::detail

#endif

#ifndef TARNEL_CHINESE_FASTSEGMODEL_H
#define TARNEL_CHINESE_FASTSEGMODEL_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/FastRowTable.h"
#include "chinese/FastSegFeatures.h"
#include "util/HugePageAllocator.h"
#include "model/Lexicon.h"

namespace tarnel::detail {

// The linear-chain segmentation model: additive int16 weights of the
// observations of FastSegFeatures and of the tag transitions, with no
// normalisation, so that a path's score is a sum and the search a Viterbi
// over the four tags. Complete when built and only read after.
class FastSegModel {
public:
    static const int kTags = FastSegFeatures::kTags;

    // What the trainer writes: the weights of each observation by key
    // (Width(kind) * 4 each), transitions[p][t] from tag p (p = kTags: the
    // sentence start) into t, ends[t] for a sentence that ends in t, and the
    // scale that turns a weight back into the trainer's units.
    struct Weights {
        std::vector<std::pair<uint64_t, std::vector<int16_t>>> rows;
        int32_t transitions[kTags + 1][kTags] = {};
        int32_t ends[kTags] = {};
        float scale = 1.0f;
        bool lexicon = false;
    };

    // Loads the file at path; charType (not owned) must outlive the model;
    // lexicon is the set's open lexicon (nullptr when it has none). A faulty
    // or truncated file, or one that needs a lexicon the set lacks, throws a
    // FormatError naming the file and offset.
    FastSegModel(const std::string& path, const CharType& charType, std::shared_ptr<const Lexicon> lexicon);
    // A model of weights, as the trainer scores with it.
    FastSegModel(const Weights& weights, const CharType& charType, std::shared_ptr<const Lexicon> lexicon);
    FastSegModel(const FastSegModel&) = delete;
    FastSegModel& operator=(const FastSegModel&) = delete;

    // Writes weights to path; throws a WriteError when it cannot.
    static void Write(const Weights& weights, const std::string& path);

    const CharType& Classes() const { return _charType; }
    // The lexicon the model marks sentences with; nullptr when it takes no lexicon features.
    const Lexicon* OpenLexicon() const { return _lexicon.get(); }
    // The row of a character slot: 5 positions of 4 tags.
    const int16_t* CharRow(uint32_t slot) const { return &_charRows[static_cast<size_t>(slot) * 5 * kTags]; }
    // The row of an observation of another kind; nullptr for one the model lacks.
    const int16_t* Row(uint64_t key) const { return _tables[FastSegFeatures::KindOf(key)].Find(key); }
    // The same in steps (FastRowTable::Slot): the table of a kind that is not kChar.
    const FastRowTable& Table(FastSegFeatures::Kind kind) const { return _tables[kind]; }
    int32_t Transition(int from, int to) const { return _transitions[from][to]; }
    int32_t End(int tag) const { return _ends[tag]; }
    float Scale() const { return _scale; }

private:
    // Room for count rows of kind, then each row in turn.
    void ReserveRows(FastSegFeatures::Kind kind, size_t count);
    int16_t* AddRow(uint64_t key);
    void CheckLexicon(bool needed, const std::string& path) const;

    int32_t _transitions[kTags + 1][kTags] = {};
    int32_t _ends[kTags] = {};
    float _scale = 1.0f;
    const CharType& _charType;
    std::shared_ptr<const Lexicon> _lexicon;
    HugePageVector<int16_t> _charRows;
    std::vector<FastRowTable> _tables;
};

}  // namespace tarnel::detail

#endif

#ifndef TARNEL_CHINESE_FASTSEGSCORE_H
#define TARNEL_CHINESE_FASTSEGSCORE_H

#include <cstdint>
#include <string>
#include <vector>

#include "chinese/FastSegFeatures.h"
#include "chinese/FastSegModel.h"
#include "chinese/LexiconMarks.h"

namespace tarnel::detail {

// The tag scores of the characters of a sentence under a loaded
// FastSegModel, and its best tags. One per thread: it holds only that
// thread's caches and scratch room.
class FastSegScore {
public:
    // model must outlive the scorer.
    explicit FastSegScore(const FastSegModel& model);
    FastSegScore(const FastSegScore&) = delete;
    FastSegScore& operator=(const FastSegScore&) = delete;

    const FastSegModel& Model() const { return _model; }
    // A user's likely words, marked as the lexicon's are; nullptr for none. Not owned.
    void SetUserLexicon(const Lexicon* words) { _userLexicon = words; }

    // The best tags (FastSegFeatures::Tag) of chars (the engine's
    // characters), each character i within the tags of allowed[i] (nullptr:
    // any), and their score; false when allowed leaves no path.
    bool BestTags(const std::vector<std::string>& chars, const uint8_t* allowed, std::vector<int>& tags,
                  int64_t& score);
    // Their scores: scores[i * 4 + t].
    void Emissions(const std::vector<std::string>& chars, std::vector<int32_t>& scores);

private:
    // Pad positions on each side of a stretch (a character two places
    // outside it speaks for positions up to four outside it), and the
    // positions of a stretch: a huge line is scored a stretch at a time, in
    // bounded room.
    static const size_t kPad = 4;
    static const size_t kStretch = 4096;
    FastSegFeatures::CharCodes CodesOf(const std::string& ch);
    // Into _scores.
    void AllEmissions(const std::vector<std::string>& chars);
    void StretchEmissions(const LexiconMarks* marks, size_t first, size_t last);
    template <int kWidth>
    static void AddRow(const int16_t* row, int32_t* scores) {
        for (int w = 0; w < kWidth * FastSegModel::kTags; ++w) scores[w] += row[w];
    }

    const FastSegModel& _model;
    const Lexicon* _userLexicon = nullptr;
    LexiconMarks _marks;
    // By character slot, filled as characters are met.
    std::vector<FastSegFeatures::CharCodes> _slotCodes;
    std::vector<bool> _slotReady;
    std::vector<FastSegFeatures::CharCodes> _codes;
    std::vector<FastSegFeatures::Observation> _observations;
    std::vector<size_t> _slots;
    std::vector<int32_t> _padded;
    std::vector<int32_t> _scores;
    std::vector<uint8_t> _back;
};

}  // namespace tarnel::detail

#endif

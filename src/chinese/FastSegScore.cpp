/*
 * Turns the characters of a sentence into four tag scores each and finds the best tag path over
 * them. Both public calls go the same way: characters become codes, the sentence is marked if the
 * model has a lexicon, and model rows are summed a stretch at a time into one score array, which
 * the search reads in place. The vectors are members that keep their room between calls, so each
 * call overwrites the scores of the one before.
 */
#include "chinese/FastSegScore.h"

#include <algorithm>

#include "chinese/ChineseText.h"
#include "chinese/FastTagPath.h"

namespace tarnel::detail {

FastSegScore::FastSegScore(const FastSegModel& model) : _model(model) {}

bool FastSegScore::BestTags(const std::vector<std::string>& chars, const uint8_t* allowed, std::vector<int>& tags,
                            int64_t& score) {
    AllEmissions(chars);
    return BestTagPath(
        _scores.data(), chars.size(), [this](int from, int to) { return _model.Transition(from, to); },
        [this](int tag) { return _model.End(tag); }, allowed, _back, tags, score);
}

void FastSegScore::Emissions(const std::vector<std::string>& chars, std::vector<int32_t>& scores) {
    AllEmissions(chars);
    scores = _scores;
}

void FastSegScore::AllEmissions(const std::vector<std::string>& chars) {
    _codes.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) _codes[i] = CodesOf(chars[i]);
    const Lexicon* lexicon = _model.OpenLexicon();
    // A user lexicon counts only here, so it changes nothing under a model without a lexicon of
    // its own.
    if (lexicon != nullptr) _marks.MarkSentence(chars, *lexicon, _userLexicon);
    _scores.resize(chars.size() * FastSegModel::kTags);
    // 5000 characters give the stretches [0, 4096) and [4096, 5000); an empty sentence gives none.
    for (size_t first = 0; first < chars.size(); first += kStretch) {
        StretchEmissions(lexicon != nullptr ? &_marks : nullptr, first, std::min(first + kStretch, chars.size()));
    }
}

// The sums of a stretch run over it with pad positions on each side,
// where every row falls whole, so that no position needs a bounds test.
// The lookups of the whole stretch are started before the first is read,
// so that their waits on memory overlap.
void FastSegScore::StretchEmissions(const LexiconMarks* marks, size_t first, size_t last) {
    FastSegFeatures::Observe(_codes, marks, first, last, _observations);
    const size_t count = _observations.size();
    _slots.resize(count);
    for (size_t o = 0; o < count; ++o) {
        const FastSegFeatures::Kind kind = FastSegFeatures::KindOf(_observations[o].key);
        // A kChar key is itself the index of its row, so its entry in _slots stays unset and must
        // not be read.
        if (kind == FastSegFeatures::kChar) continue;
        _slots[o] = _model.Table(kind).Slot(_observations[o].key);
        // The other kinds' tables are small enough to stay in the cache.
        if (kind == FastSegFeatures::kPair || kind == FastSegFeatures::kSkip) _model.Table(kind).Prefetch(_slots[o]);
    }
    _padded.assign((last - first + 2 * kPad) * FastSegModel::kTags, 0);
    // Signed, as the first stretch has origin -4: a row that starts at position -2 then lands at
    // padded position 2.
    const long origin = static_cast<long>(first) - static_cast<long>(kPad);
    for (size_t o = 0; o < count; ++o) {
        const FastSegFeatures::Observation& seen = _observations[o];
        const FastSegFeatures::Kind kind = FastSegFeatures::KindOf(seen.key);
        const long position = seen.at + FastSegFeatures::FirstOffset(kind) - origin;
        int32_t* at = &_padded[static_cast<size_t>(position) * FastSegModel::kTags];
        if (kind == FastSegFeatures::kChar) {
            AddRow<5>(_model.CharRow(static_cast<uint32_t>(seen.key)), at);
        } else if (const int16_t* row = _model.Table(kind).FindFrom(_slots[o], seen.key)) {
            if (kind == FastSegFeatures::kPair) {
                AddRow<4>(row, at);
            } else {
                AddRow<1>(row, at);
            }
        }
    }
    // Drops the pad sums, which belong to positions outside the stretch: 10 characters fill 18
    // padded positions, and the middle 10 are copied.
    std::copy(_padded.begin() + kPad * FastSegModel::kTags, _padded.end() - kPad * FastSegModel::kTags,
              _scores.begin() + static_cast<long>(first * FastSegModel::kTags));
}

FastSegFeatures::CharCodes FastSegScore::CodesOf(const std::string& ch) {
    const int slot = CharacterSlot(ch);
    if (slot < 0) return FastSegFeatures::CodesOf(_model.Classes(), ch);
    if (_slotReady.empty()) {
        _slotReady.assign(kCharacterSlots, false);
        _slotCodes.resize(kCharacterSlots);
    }
    const size_t at = static_cast<size_t>(slot);
    // Codes depend only on the character and the model's classes, and the model is fixed for the
    // scorer's life, so a filled entry never goes stale.
    if (!_slotReady[at]) {
        _slotCodes[at] = FastSegFeatures::CodesOf(_model.Classes(), ch);
        _slotReady[at] = true;
    }
    return _slotCodes[at];
}

}  // namespace tarnel::detail

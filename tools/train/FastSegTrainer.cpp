/*
 * Learns tag weights for segmentation from sentences already split into words. AddSentence turns
 * each one into gold tags and numbered observations in flat arrays, ApplyCutoff renumbers what is
 * kept, Train decodes each sentence with the current weights and corrects them after a mistake,
 * and Result scales the averaged weights to integers. ApplyCutoff belongs after the last
 * AddSentence and runs once, since it clears the key lookup and the counts. Train sizes the
 * weights from the keys left by then.
 */
#include "FastSegTrainer.h"

#include <algorithm>
#include <cmath>

#include "SegEvents.h"
#include "chinese/FastTagPath.h"

namespace tarnel::detail {

namespace {

const int kTags = FastSegModel::kTags;
// The largest scaled weight: int16 with room for the sums of a row.
const double kLargestWeight = 32000.0;

// Any name other than B, M or E becomes kS.
int TagOf(const std::string& name) {
    return name == "B" ? FastSegFeatures::kB : name == "M" ? FastSegFeatures::kM : name == "E" ? FastSegFeatures::kE
                                                                                             : FastSegFeatures::kS;
}

// A row holds kTags weights for each slot of its kind, so a kind of width 3 takes 3 * kTags.
size_t RowWeights(uint64_t key) {
    return static_cast<size_t>(FastSegFeatures::Width(FastSegFeatures::KindOf(key))) * kTags;
}

// A fixed order that does not depend on the library's shuffle.
void ShuffleFixed(std::vector<size_t>& order, uint64_t& state) {
    for (size_t i = order.size(); i > 1; --i) {
        // The draw uses the high bits because the low bits of such a generator repeat after short
        // periods.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        std::swap(order[i - 1], order[(state >> 33) % i]);
    }
}

}  // namespace

FastSegTrainer::FastSegTrainer(const CharType& charType, const Lexicon* lexicon)
    : _charType(charType), _lexicon(lexicon) {}

bool FastSegTrainer::AddSentence(const std::vector<std::string>& words) {
    if (!SegEvents::GoldTags(words, _chars, _tagNames)) return false;
    if (_chars.empty()) return true;
    _codes.clear();
    for (const std::string& ch : _chars) _codes.push_back(FastSegFeatures::CodesOf(_charType, ch));
    if (_lexicon != nullptr) _marks.MarkSentence(_chars, *_lexicon, nullptr);
    FastSegFeatures::Observe(_codes, _lexicon != nullptr ? &_marks : nullptr, 0, _codes.size(), _seen);
    // Takes the array sizes as offsets, so it must come before this sentence's tags and
    // observations are appended.
    _sentences.push_back(Sentence{_tags.size(), _chars.size(), _observationIds.size(), _seen.size()});
    for (const std::string& name : _tagNames) _tags.push_back(static_cast<uint8_t>(TagOf(name)));
    for (const FastSegFeatures::Observation& seen : _seen) {
        // emplace keeps the old id of a known key; a new key gets the next free index of _keys.
        auto found = _ids.emplace(seen.key, static_cast<uint32_t>(_keys.size()));
        if (found.second) {
            _keys.push_back(seen.key);
            _counts.push_back(0);
        }
        ++_counts[found.first->second];
        _observationIds.push_back(found.first->second);
        _observationAt.push_back(seen.at);
    }
    return true;
}

// The kept observations take new ids, in the order they were first seen.
void FastSegTrainer::ApplyCutoff(int cutoff) {
    // With counts 3, 1, 2 and a cutoff of 2, the ids 0, 1, 2 become 0, kDropped, 1.
    std::vector<uint32_t> renumber(_keys.size(), kDropped);
    std::vector<uint64_t> kept;
    for (size_t id = 0; id < _keys.size(); ++id) {
        if (_counts[id] >= static_cast<uint32_t>(cutoff)) {
            renumber[id] = static_cast<uint32_t>(kept.size());
            kept.push_back(_keys[id]);
        }
    }
    // Dropped entries stay in place as kDropped, so the sentences' offsets and _observationAt
    // still line up.
    for (uint32_t& id : _observationIds) id = renumber[id];
    _keys.swap(kept);
    _ids.clear();
    _counts.clear();
}

void FastSegTrainer::Train(int iterations, std::ostream& progress) {
    // Running sums with one extra entry for the total: widths 1 and 3 give 0, kTags, 4 * kTags.
    _rowStart.assign(_keys.size() + 1, 0);
    for (size_t id = 0; id < _keys.size(); ++id) _rowStart[id + 1] = _rowStart[id] + RowWeights(_keys[id]);
    _weights.assign(_rowStart.back(), Averaged());
    std::vector<size_t> order(_sentences.size());
    for (size_t s = 0; s < order.size(); ++s) order[s] = s;
    // The fixed seed makes runs repeatable; the state carries on between passes, so each pass
    // shuffles anew.
    uint64_t state = 20240601;
    for (int pass = 1; pass <= iterations; ++pass) {
        ShuffleFixed(order, state);
        size_t wrong = 0;
        for (size_t s : order) wrong += Learn(_sentences[s]) ? 1 : 0;
        progress << "pass " << pass << ": " << wrong << " of " << _sentences.size() << " sentences wrong" << std::endl;
    }
}

bool FastSegTrainer::Learn(const Sentence& sentence) {
    const size_t n = sentence.chars;
    _emissions.assign(n * kTags, 0.0);
    ForEachRowPosition(sentence, [this](uint32_t id, int k, size_t i) {
        for (int t = 0; t < kTags; ++t) _emissions[i * kTags + static_cast<size_t>(t)] += Weight(id, k, t);
    });
    // Decoding uses the current values; the averages are taken only in Result.
    BestTagPath(
        _emissions.data(), n, [this](int from, int to) { return _transitions[from][to].value; },
        [this](int tag) { return _ends[tag].value; }, nullptr, _back, _found, _foundScore);
    _gold.assign(_tags.begin() + static_cast<long>(sentence.firstChar),
                 _tags.begin() + static_cast<long>(sentence.firstChar + n));
    const bool wrong = _found != _gold;
    if (wrong) Update(sentence, _gold, _found);
    // Advances after correct sentences too, so weights that survive longer count more in the mean.
    // An update of +1 at step 1 has a mean of 1 - 1/5 = 0.8 once _step is 5.
    _step += 1;
    return wrong;
}

void FastSegTrainer::Update(const Sentence& sentence, const std::vector<int>& gold, const std::vector<int>& found) {
    const size_t n = sentence.chars;
    ForEachRowPosition(sentence, [&](uint32_t id, int k, size_t i) {
        // Where both tags agree, the +1 and -1 would cancel.
        if (gold[i] == found[i]) return;
        const size_t row = _rowStart[id] + static_cast<size_t>(k) * kTags;
        _weights[row + static_cast<size_t>(gold[i])].Add(1, _step);
        _weights[row + static_cast<size_t>(found[i])].Add(-1, _step);
    });
    for (size_t i = 0; i < n; ++i) {
        // Row kTags of _transitions stands for the start of the sentence. For gold B E S and found
        // B M E, position 0 is skipped, B-E and E-S gain 1, and B-M and M-E lose 1.
        const int goldFrom = i == 0 ? kTags : gold[i - 1];
        const int foundFrom = i == 0 ? kTags : found[i - 1];
        if (goldFrom == foundFrom && gold[i] == found[i]) continue;
        _transitions[goldFrom][gold[i]].Add(1, _step);
        _transitions[foundFrom][found[i]].Add(-1, _step);
    }
    // Needs n > 0, which holds because AddSentence stores no empty sentence.
    if (gold[n - 1] != found[n - 1]) {
        _ends[gold[n - 1]].Add(1, _step);
        _ends[found[n - 1]].Add(-1, _step);
    }
}

double FastSegTrainer::Weight(uint32_t id, int k, int tag) const {
    return _weights[_rowStart[id] + static_cast<size_t>(k) * kTags + static_cast<size_t>(tag)].value;
}

FastSegModel::Weights FastSegTrainer::Result() const {
    // One scale covers rows, transitions and ends, since decoding adds them together and they must
    // keep their proportions.
    double largest = 0;
    for (const Averaged& weight : _weights) largest = std::max(largest, std::fabs(weight.Mean(_step)));
    for (const auto& row : _transitions) {
        for (const Averaged& weight : row) largest = std::max(largest, std::fabs(weight.Mean(_step)));
    }
    for (const Averaged& weight : _ends) largest = std::max(largest, std::fabs(weight.Mean(_step)));
    FastSegModel::Weights result;
    // A largest weight of 64 gives a scale of 0.002, so 64 becomes 32000 and 16 becomes 8000. With
    // all weights zero, 1 avoids a division by zero.
    result.scale = largest > 0 ? static_cast<float>(largest / kLargestWeight) : 1.0f;
    // Read back from the float, so the weights are divided by exactly the scale stored with them.
    const double scale = result.scale;
    auto scaled = [scale](double weight) { return static_cast<int32_t>(std::lround(weight / scale)); };
    for (int p = 0; p <= kTags; ++p) {
        for (int t = 0; t < kTags; ++t) result.transitions[p][t] = scaled(_transitions[p][t].Mean(_step));
    }
    for (int t = 0; t < kTags; ++t) result.ends[t] = scaled(_ends[t].Mean(_step));
    result.lexicon = _lexicon != nullptr;
    for (size_t id = 0; id < _keys.size(); ++id) {
        std::vector<int16_t> row(RowWeights(_keys[id]));
        bool any = false;
        for (size_t w = 0; w < row.size(); ++w) {
            const int32_t weight = scaled(_weights[_rowStart[id] + w].Mean(_step));
            row[w] = static_cast<int16_t>(std::max(-32767, std::min(32767, weight)));
            // Tested after rounding: a small mean that rounds to 0 does not keep its row.
            any = any || row[w] != 0;
        }
        if (any) result.rows.emplace_back(_keys[id], std::move(row));
    }
    return result;
}

}  // namespace tarnel::detail

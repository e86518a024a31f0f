#include "chinese/LikelyWords.h"

#include <algorithm>

namespace tarnel::detail {

namespace {

const size_t kB = 0;
const size_t kE = 1;
const size_t kM = 2;

// The bonus of a word of bucket 0 (frequency 1) and what each doubling of
// the frequency adds (bench/lexicon.sh): on Weibo dev its words move F1
// from 0.8954 to 0.9451, 78 % of what user words give, and the same list
// with 3,000 wrong pairs still scores 0.9300.
const double kBaseBonus = 2.0;
const double kBonusPerBucket = 0.3;

// Calls onWord(start, end, frequency bucket) for every word of lexicon in
// chars, [start, end] its characters.
template <class OnWord>
void ForEachWord(const std::vector<std::string>& chars, const Lexicon& lexicon, OnWord onWord) {
    for (size_t start = 0; start + 1 < chars.size(); ++start) {
        uint32_t node = lexicon.RootChild(Lexicon::CodeOf(chars[start]));
        for (size_t end = start + 1; node != Lexicon::kNone && end < chars.size(); ++end) {
            node = lexicon.Child(node, Lexicon::CodeOf(chars[end]));
            if (node == Lexicon::kNone || !lexicon.IsWord(node)) continue;
            onWord(start, end, lexicon.At(node).frequencyBucket);
        }
    }
}

}  // namespace

double LikelyWords::Strength(int bucket) { return kBaseBonus + kBonusPerBucket * bucket; }

// A likely word inside a longer word of either lexicon (人民 in 人民网)
// pulls nothing: its pull would break the longer word.
void LikelyWords::MarkSentence(const std::vector<std::string>& chars, const Lexicon& lexicon,
                               const LexiconMarks& marks) {
    _bonuses.assign(chars.size(), {0.0f, 0.0f, 0.0f, 0.0f});
    _any = false;
    // The last character of the longest word that starts at i, or 0.
    auto reach = [&](size_t i) -> size_t { return marks.At(i).begin > 0 ? i + marks.At(i).begin - 1 : 0; };
    _before.assign(chars.size(), 0);
    for (size_t i = 1; i < chars.size(); ++i) _before[i] = std::max(_before[i - 1], reach(i - 1));
    ForEachWord(chars, lexicon, [&](size_t start, size_t end, int bucket) {
        if (_before[start] >= end || reach(start) > end) return;
        Add(start, end - start + 1, Strength(bucket));
    });
}

void LikelyWords::Release() {
    std::vector<std::array<float, kSlots>>().swap(_bonuses);
    std::vector<size_t>().swap(_before);
    _any = false;
}

void LikelyWords::Add(size_t start, size_t length, double bonus) {
    _any = true;
    const size_t last = start + length - 1;
    const float pull = static_cast<float>(bonus);
    auto raise = [&](size_t i, size_t slot) { _bonuses[i][slot] = std::max(_bonuses[i][slot], pull); };
    raise(start, kB);
    raise(last, kE);
    for (size_t k = start + 1; k < last; ++k) raise(k, kM);
}

}  // namespace tarnel::detail

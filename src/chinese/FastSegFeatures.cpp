#include "chinese/FastSegFeatures.h"

#include <algorithm>

#include "chinese/ChineseText.h"

namespace tarnel::detail {

namespace {

const uint32_t kPadClasses = 0xFFFF;

uint32_t SlotAt(const std::vector<FastSegFeatures::CharCodes>& codes, long j) {
    if (j < 0) return FastSegFeatures::kPadBefore;
    if (j >= static_cast<long>(codes.size())) return FastSegFeatures::kPadAfter;
    return codes[static_cast<size_t>(j)].slot;
}

uint32_t ClassesAt(const std::vector<FastSegFeatures::CharCodes>& codes, long j) {
    if (j < 0 || j >= static_cast<long>(codes.size())) return kPadClasses;
    return codes[static_cast<size_t>(j)].classes;
}

// A lexicon length bucket: 0 for no word, 2 to 5 (5 or more).
uint64_t Bucket(uint8_t length) { return length < 5 ? length : 5; }

}  // namespace

// Every class fits four bits; a character that lists none takes the lists' defaults.
FastSegFeatures::CharCodes FastSegFeatures::CodesOf(const CharType& classes, const std::string& ch) {
    const int slot = CharacterSlot(ch);
    const uint32_t packed = static_cast<uint32_t>(classes.GetCharType(ch) & 0xF) |
                            static_cast<uint32_t>(classes.GetCNameType(ch) & 0xF) << 4 |
                            static_cast<uint32_t>(classes.GetPuncType(ch) & 0xF) << 8 |
                            static_cast<uint32_t>(classes.GetFNameType(ch) & 0xF) << 12;
    // A string of another width (never a character of the engine's text) shares the pad's slot.
    return CharCodes{slot >= 0 ? static_cast<uint32_t>(slot) : kPadAfter, packed};
}

// The room is sized once and filled in place: this runs for every sentence.
void FastSegFeatures::Observe(const std::vector<CharCodes>& codes, const LexiconMarks* marks, size_t first,
                              size_t last, std::vector<Observation>& observations) {
    const long n = static_cast<long>(codes.size());
    const long begin = static_cast<long>(first);
    const long end = static_cast<long>(last);
    // A pair speaks for the position before it to the second after it; no pair is made of two pads.
    const long pairBegin = std::max(begin - 2, -1L);
    const long pairEnd = std::min(end + 1, n);
    const size_t perChar = marks != nullptr ? 4 : 3;
    observations.resize(static_cast<size_t>(end - begin + 4) + static_cast<size_t>(std::max(pairEnd - pairBegin, 0L)) +
                        perChar * static_cast<size_t>(end - begin));
    Observation* out = observations.data();
    for (long j = begin - 2; j < end + 2; ++j) {
        *out++ = Observation{Key(kChar, SlotAt(codes, j)), static_cast<int32_t>(j)};
    }
    for (long j = pairBegin; j < pairEnd; ++j) {
        const uint64_t pair = static_cast<uint64_t>(SlotAt(codes, j)) << 17 | SlotAt(codes, j + 1);
        *out++ = Observation{Key(kPair, pair), static_cast<int32_t>(j)};
    }
    for (long j = begin; j < end; ++j) {
        const uint64_t skip = static_cast<uint64_t>(SlotAt(codes, j - 1)) << 17 | SlotAt(codes, j + 1);
        const uint64_t around = static_cast<uint64_t>(ClassesAt(codes, j - 1) & 0xF) << 8 |
                                static_cast<uint64_t>(ClassesAt(codes, j) & 0xF) << 4 | (ClassesAt(codes, j + 1) & 0xF);
        const int32_t at = static_cast<int32_t>(j);
        *out++ = Observation{Key(kSkip, skip), at};
        *out++ = Observation{Key(kClasses, around), at};
        *out++ = Observation{Key(kOwnClass, ClassesAt(codes, j)), at};
        if (marks != nullptr) {
            const LexiconMarks::Mark& mark = marks->At(static_cast<size_t>(j));
            const uint64_t lexicon = Bucket(mark.begin) << 8 | Bucket(mark.end) << 4 | Bucket(mark.inside);
            *out++ = Observation{Key(kLexicon, lexicon), at};
        }
    }
}

}  // namespace tarnel::detail

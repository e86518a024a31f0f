/*
 * Checks the tag path search against an exhaustive one, and the fast segmentation model against
 * its own writer. The search test draws random weights, lets BruteForce find the true best score,
 * and rescores the path BestTagPath returns with PathScore. The model tests write the weights of
 * SmallWeights, read them back, and then damage the written bytes to see that loading fails with
 * the file's path in the message. In the transition tables, row 4 stands for the position before
 * the first character.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/FastSegModel.h"
#include "chinese/FastTagPath.h"
#include "support/TempDir.h"
#include "support/WholeFile.h"
#include "util/FormatError.h"

namespace tarnel::detail {
namespace {

typedef FastSegFeatures F;

// A small deterministic source of scores.
struct Scores {
    // The whole state; the same start value gives the same sequence on each run.
    uint64_t state;
    int32_t Next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 31 bits, so the cast is never negative and the remainder lies in 0 to
        // 200. Results therefore run from -100 to 100: a remainder of 150 gives 50.
        return static_cast<int32_t>(state >> 33) % 201 - 100;
    }
};

// At the start and after E or S a word must open, with B or S; after B or M it must go on, with M
// or E.
bool Follows(int from, int to) {
    const bool opens = from == F::kE || from == F::kS || from == 4;
    return opens ? (to == F::kB || to == F::kS) : (to == F::kM || to == F::kE);
}

// The best score over every tag sequence the masks allow; false when none is.
bool BruteForce(const std::vector<int32_t>& emissions, size_t n, const int32_t (&transitions)[5][4],
                const int32_t (&ends)[4], const std::vector<uint8_t>& allowed, int64_t& best) {
    // Marks whether a complete path was seen. best cannot tell, since a true best score may be
    // negative, and it stays untouched when no path exists.
    bool any = false;
    std::vector<int> tags(n, 0);
    std::function<void(size_t, int, int64_t)> walk = [&](size_t i, int previous, int64_t score) {
        if (i == n) {
            // A line may not stop inside a word, so a path ending in B or M is dropped.
            if (previous != F::kE && previous != F::kS) return;
            score += ends[previous];
            if (!any || score > best) best = score;
            any = true;
            return;
        }
        for (int t = 0; t < 4; ++t) {
            // Bit t of the mask permits tag t. The walk visits at most 4^n sequences, 4096 for the
            // longest line tested, which is why the lines stay short.
            if (!(allowed[i] >> t & 1) || !Follows(previous, t)) continue;
            walk(i + 1, t, score + transitions[previous][t] + emissions[i * 4 + static_cast<size_t>(t)]);
        }
    };
    walk(0, 4, 0);
    return any;
}

// Rescores a path independently of the search and checks each step against Follows. tags must not
// be empty: previous would still be 4, and ends has only four entries.
int64_t PathScore(const std::vector<int32_t>& emissions, const std::vector<int>& tags,
                  const int32_t (&transitions)[5][4], const int32_t (&ends)[4]) {
    int64_t score = 0;
    int previous = 4;
    for (size_t i = 0; i < tags.size(); ++i) {
        EXPECT_TRUE(Follows(previous, tags[i])) << "at " << i;
        score += transitions[previous][tags[i]] + emissions[i * 4 + static_cast<size_t>(tags[i])];
        previous = tags[i];
    }
    return score + ends[previous];
}

TEST(FastTagPathTest, FindsTheBestPathOfEveryShortLine) {
    Scores source{7};
    for (size_t n = 1; n <= 6; ++n) {
        for (int round = 0; round < 40; ++round) {
            int32_t transitions[5][4];
            int32_t ends[4];
            for (auto& row : transitions) {
                for (int32_t& weight : row) weight = source.Next();
            }
            for (int32_t& weight : ends) weight = source.Next();
            std::vector<int32_t> emissions(n * 4);
            for (int32_t& weight : emissions) weight = source.Next();
            // Every other round some characters lose tags, as user words and rules take them.
            std::vector<uint8_t> allowed(n, 0xF);
            if (round % 2 == 1) {
                // Next() + 100 lies in 0 to 200, so the mask lies in 1 to 15 and each character
                // keeps at least one tag. A line may still have no legal path, for instance when
                // its first character may only be M.
                for (uint8_t& mask : allowed) mask = static_cast<uint8_t>(1 + (source.Next() + 100) % 15);
            }
            SCOPED_TRACE("n " + std::to_string(n) + " round " + std::to_string(round));
            int64_t best = 0;
            const bool exists = BruteForce(emissions, n, transitions, ends, allowed, best);
            std::vector<uint8_t> back;
            std::vector<int> tags;
            int64_t top = 0;
            const bool found = BestTagPath(
                emissions.data(), n, [&](int from, int to) { return transitions[from][to]; },
                [&](int tag) { return ends[tag]; }, allowed.data(), back, tags, top);
            // Both must also agree that no path exists; such rounds have nothing further to
            // compare.
            ASSERT_EQ(found, exists);
            if (!found) continue;
            ASSERT_EQ(tags.size(), n);
            for (size_t i = 0; i < n; ++i) EXPECT_TRUE(allowed[i] >> tags[i] & 1) << "at " << i;
            // Compares scores, not tags, because different paths can tie for the best.
            EXPECT_EQ(PathScore(emissions, tags, transitions, ends), best);
            EXPECT_EQ(top, best);
        }
    }
}

FastSegModel::Weights SmallWeights() {
    FastSegModel::Weights weights;
    // One half is exact in binary, so the scale survives being stored.
    weights.scale = 0.5f;
    weights.transitions[4][F::kB] = 7;
    weights.ends[F::kS] = -3;
    weights.rows.emplace_back(F::Key(F::kChar, 0x41), std::vector<int16_t>(20, 2));
    std::vector<int16_t> pair(16);
    // Gives 16 distinct values from -8 to 7, so a shifted or reordered row would show.
    for (size_t w = 0; w < pair.size(); ++w) pair[w] = static_cast<int16_t>(w) - 8;
    // A pair key holds the first character above bit 17 and the second below it.
    weights.rows.emplace_back(F::Key(F::kPair, 0x41ull << 17 | 0x42), pair);
    // Puts values near both ends of the 16-bit range next to small ones.
    weights.rows.emplace_back(F::Key(F::kSkip, 5), std::vector<int16_t>{1, -32767, 32767, 0});
    return weights;
}

TEST(FastSegModelTest, WrittenWeightsReadBack) {
    TempDir dir("tarnel-fast");
    const std::string path = dir.File("fastSegModel");
    FastSegModel::Write(SmallWeights(), path);
    CharType classes;
    const FastSegModel model(path, classes, nullptr);
    EXPECT_FLOAT_EQ(model.Scale(), 0.5f);
    EXPECT_EQ(model.Transition(4, F::kB), 7);
    EXPECT_EQ(model.End(F::kS), -3);
    EXPECT_EQ(model.CharRow(0x41)[19], 2);
    // A character without a row reads as zeros, whereas Row returns null for a key that is absent,
    // as the last two checks show.
    EXPECT_EQ(model.CharRow(0x42)[0], 0);
    const int16_t* pair = model.Row(F::Key(F::kPair, 0x41ull << 17 | 0x42));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair[0], -8);
    EXPECT_EQ(pair[15], 7);
    const int16_t* skip = model.Row(F::Key(F::kSkip, 5));
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip[1], -32767);
    EXPECT_EQ(skip[2], 32767);
    EXPECT_EQ(model.Row(F::Key(F::kSkip, 6)), nullptr);
    EXPECT_EQ(model.Row(F::Key(F::kLexicon, 1)), nullptr);
}

TEST(FastSegModelTest, BrokenFilesFailToLoadNamingTheFile) {
    TempDir dir("tarnel-fast");
    const std::string good = dir.File("good");
    FastSegModel::Write(SmallWeights(), good);
    const std::string bytes = ReadWhole(good);
    FastSegModel::Weights lexical = SmallWeights();
    // Declares that the weights need a lexicon; the load below passes none and must be refused.
    lexical.lexicon = true;
    const std::string needsLexicon = dir.File("lexical");
    FastSegModel::Write(lexical, needsLexicon);
    // The first row sits after the header, the scale, 20 + 4 weights and the first count.
    const size_t firstRow = 33 + 4 + 8 + 4 * 24 + 4;
    std::string swapped = bytes;
    // Changes the key of the first row, at byte 145 + 7 = 152, so that it no longer belongs to the
    // character rows.
    swapped[firstRow + 7] = 2;
    // The replaced header is 33 bytes long like the real one, so only the type differs and not the
    // position of what follows.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another file type", "tarnel fast segmentation model 9\n" + bytes.substr(33)},
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"cut inside the header", bytes.substr(0, 40)},
        {"trailing bytes", bytes + "x"},
        {"a row of another kind in the character rows", swapped},
        {"needs a lexicon the set lacks", ReadWhole(needsLexicon)},
    };
    CharType classes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("broken");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(path, std::ios::binary) << c.bytes;
        try {
            FastSegModel model(path, classes, nullptr);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const FormatError& fault) {
            EXPECT_NE(std::string(fault.what()).find(path), std::string::npos) << fault.what();
        }
    }
}

}  // namespace
}  // namespace tarnel::detail

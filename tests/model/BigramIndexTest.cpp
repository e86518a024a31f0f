#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "model/BigramIndex.h"
#include "model/Common.h"
#include "model/Ngram.h"
#include "model/Vocab.h"

namespace tarnel::detail {
namespace {

typedef std::vector<std::string> Lines;

// An ARPA text of the n-gram lines of orders 1, 2, ..., their counts declared.
std::string Arpa(const std::vector<Lines>& sections) {
    std::string text = "\\data\\\n";
    for (size_t n = 0; n < sections.size(); ++n) {
        text += "ngram " + std::to_string(n + 1) + "=" + std::to_string(sections[n].size()) + "\n";
    }
    for (size_t n = 0; n < sections.size(); ++n) {
        text += "\n\\" + std::to_string(n + 1) + "-grams:\n";
        for (const std::string& line : sections[n]) text += line + "\n";
    }
    return text + "\\end\\\n";
}

// Character/tag tokens of groups x and y and plain words: contexts with and
// without a back-off weight, with and without bigrams, several bigrams in
// one group pair, a -99 bigram, and z, a word with a bigram but no unigram.
const std::string kBigramModel = Arpa({
    {"-99 <s> -0.5", "-1.0 </s>", "-2.5 <unk>", "-1.1 x/B -0.3", "-1.2 x/E -0.2", "-1.3 x/S", "-1.4 y/B -0.1",
     "-1.5 y/E", "-1.6 y/S", "-0.7 a -0.4", "-0.8 b"},
    {"-0.11 <s> x/B", "-0.12 <s> y/S", "-0.21 x/B y/E", "-0.22 x/B y/S", "-0.23 x/B x/E", "-0.31 x/S y/B",
     "-0.32 x/S a", "-99 y/B y/E", "-0.41 a b", "-0.42 a z", "-0.43 b </s>"},
});

// No "<unk>" unigram, so unknown words take the floor; the trigrams add
// deeper contexts, and one of them a context q/S with neither bigrams nor a
// back-off weight.
const std::string kTrigramModel = Arpa({
    {"-1.0 <s> -0.5", "-1.0 </s>", "-1.1 p/B -0.2", "-1.2 p/E -0.3", "-1.3 q/S"},
    {"-0.5 <s> p/B -0.1", "-0.6 p/B p/E -0.2", "-0.7 p/E q/S"},
    {"-0.05 <s> p/B p/E", "-0.06 p/B q/S p/E"},
});

class BigramIndexTest : public ::testing::Test {
protected:
    Ngram& Load(const std::string& arpa, int order) {
        const std::string path = dir.File("lm.arpa");
        Testing::WriteFile(path, arpa);
        lm.reset(new Ngram(&vocab, order));
        lm->LoadFile(path.c_str(), std::cerr);
        return *lm;
    }

    // An index of the model, with the value that it gives a word without a unigram.
    void BuildIndex(BigramIndex& index) {
        index.Build(lm->_trie, vocab, Vocab::kUnknownIndex, lm->WordProb(std::vector<int>{kNoIndex}));
    }

    // Every pair of vocabulary words (and of indices outside it) in order.
    std::vector<std::pair<int, int>> AllPairs() const {
        std::vector<int> indices = {-1, vocab.Size(), vocab.Size() + 100};
        for (int i = 0; i < vocab.Size(); ++i) indices.push_back(i);
        std::vector<std::pair<int, int>> pairs;
        for (int prev : indices) {
            for (int word : indices) pairs.emplace_back(prev, word);
        }
        return pairs;
    }

    // Grids of four pairs each, a pair's words at the same place in prevs
    // and words (the last one repeated to fill a grid). The first half of
    // the grids ask every cell (runs of one group pair, and cells across
    // pairs), the rest (shuffled pairs) each pair's own cell and random others.
    static std::vector<BigramGrid> GridsOf(std::vector<std::pair<int, int>> pairs) {
        std::mt19937 random(7);
        std::shuffle(pairs.begin() + pairs.size() / 2, pairs.end(), random);
        std::vector<BigramGrid> grids;
        for (size_t begin = 0; begin < pairs.size(); begin += BigramGrid::kSide) {
            BigramGrid grid;
            grid.cells = 0;
            for (size_t k = 0; k < BigramGrid::kSide; ++k) {
                const std::pair<int, int>& pair = pairs[std::min(begin + k, pairs.size() - 1)];
                grid.prevs[k] = pair.first;
                grid.words[k] = pair.second;
                grid.cells |= 1u << (k * BigramGrid::kSide + k);
            }
            grid.cells |= begin < pairs.size() / 2 ? 0xFFFFu : random() & 0xFFFFu;
            grids.push_back(grid);
        }
        return grids;
    }

    // answer's value of every cell asked is the trie walk's; the other cells stay as they were.
    void ExpectGridValues(const std::vector<BigramGrid>& grids,
                          const std::function<void(const BigramGrid*, size_t, double*)>& answer) {
        const double untouched = 12345.0;
        std::vector<double> probs(grids.size() * BigramGrid::kCells, untouched);
        answer(grids.data(), grids.size(), probs.data());
        for (size_t g = 0; g < grids.size(); ++g) {
            for (size_t cell = 0; cell < BigramGrid::kCells; ++cell) {
                const int prev = grids[g].prevs[cell / BigramGrid::kSide];
                const int word = grids[g].words[cell % BigramGrid::kSide];
                const bool asked = (grids[g].cells >> cell) & 1u;
                const double expected = asked ? lm->WordProb({prev, word}) : untouched;
                EXPECT_EQ(probs[g * BigramGrid::kCells + cell], expected) << prev << " " << word << " " << asked;
            }
        }
    }

    // The index and the model's BigramProb and BigramGrids answer every pair
    // as the trie walk of WordProb does.
    void ExpectTrieValues(const BigramIndex& index, const std::vector<std::pair<int, int>>& pairs) {
        for (const std::pair<int, int>& pair : pairs) {
            const double expected = lm->WordProb({pair.first, pair.second});
            EXPECT_EQ(index.Prob(pair.first, pair.second), expected) << pair.first << " " << pair.second;
            EXPECT_EQ(lm->BigramProb(pair.first, pair.second), expected) << pair.first << " " << pair.second;
        }
        const std::vector<BigramGrid> grids = GridsOf(pairs);
        ExpectGridValues(grids, [&](const BigramGrid* g, size_t n, double* p) { index.ProbGrids(g, n, p); });
        ExpectGridValues(grids, [&](const BigramGrid* g, size_t n, double* p) { lm->BigramGrids(g, n, p); });
    }

    int Index(const std::string& word) { return vocab.Indices().at(word); }

    Testing::TempDir dir;
    Vocab vocab;
    std::unique_ptr<Ngram> lm;
};

TEST_F(BigramIndexTest, AnswersEveryPairAsTheTrieWalk) {
    const struct {
        const std::string& arpa;
        int order;
    } models[] = {{kBigramModel, 2}, {kTrigramModel, 3}};
    for (const auto& model : models) {
        SCOPED_TRACE(model.order);
        vocab = Vocab();
        Load(model.arpa, model.order);
        BigramIndex index;
        BuildIndex(index);
        ASSERT_TRUE(index.Ready());
        ExpectTrieValues(index, AllPairs());
    }
}

// Words w0, w1, ... in the vocabulary before the model's own.
void AddWords(Vocab& vocab, int count) {
    for (int i = 0; i < count; ++i) vocab.Insert("w" + std::to_string(i));
}

// The bigram lines of a model, and the pairs to ask for: each bigram both ways.
struct Bigrams {
    Lines lines;
    std::vector<std::pair<std::string, std::string>> pairs;

    void Add(const std::string& prob, const std::string& prev, const std::string& word) {
        lines.push_back(prob + " " + prev + " " + word);
        pairs.emplace_back(prev, word);
        pairs.emplace_back(word, prev);
    }
};

// prevs tokens of group x followed by words tokens of group y: all their
// bigrams in the one group pair (x, y).
std::string OneGroupPair(int prevs, int words, Bigrams& bigrams) {
    Lines unigrams;
    for (int p = 0; p < prevs; ++p) unigrams.push_back("-1.5 x/" + std::to_string(p) + " -0.25");
    for (int w = 0; w < words; ++w) unigrams.push_back("-2.5 y/" + std::to_string(w));
    for (int p = 0; p < prevs; ++p) {
        for (int w = 0; w < words; ++w) {
            bigrams.Add("-0." + std::to_string(p * words + w + 1), "x/" + std::to_string(p), "y/" + std::to_string(w));
        }
    }
    return Arpa({unigrams, bigrams.lines});
}

// Indices spread far beyond the stored words, or more bigrams in one group
// pair than a slot counts, leave the index unused; the model then answers by
// the trie walk.
TEST_F(BigramIndexTest, LimitsOfTheArrays) {
    const struct {
        int wordsBefore;
        std::function<std::string(Bigrams&)> arpa;
        bool ready;
        const char* what;
    } cases[] = {
        {1000, [](Bigrams& b) { return OneGroupPair(2, 2, b); }, true, "1008 indices: within the smallest array"},
        {2000, [](Bigrams& b) { return OneGroupPair(2, 2, b); }, false, "2008 indices for 4 words"},
        {0, [](Bigrams& b) { return OneGroupPair(63, 65, b); }, true, "4095 bigrams in one group pair"},
        {0, [](Bigrams& b) { return OneGroupPair(64, 64, b); }, false, "4096 bigrams in one group pair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vocab = Vocab();
        AddWords(vocab, c.wordsBefore);
        Bigrams bigrams;
        Load(c.arpa(bigrams), 2);
        BigramIndex index;
        BuildIndex(index);
        EXPECT_EQ(index.Ready(), c.ready);
        std::vector<std::pair<int, int>> pairs;
        for (const auto& pair : bigrams.pairs) pairs.emplace_back(Index(pair.first), Index(pair.second));
        if (c.ready) {
            ExpectTrieValues(index, pairs);
        } else {
            ExpectGridValues(GridsOf(pairs), [&](const BigramGrid* g, size_t n, double* p) { lm->BigramGrids(g, n, p); });
        }
    }
}

// A trie made in place, as a file of that many distinct unigrams would take
// long to read: indices without vocabulary texts are groups of their own.
TEST_F(BigramIndexTest, MoreGroupsThanAKeyHoldsLeaveTheIndexUnused) {
    const struct {
        int groups;
        bool ready;
    } cases[] = {{65535, true}, {65536, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        lm.reset(new Ngram(&vocab, 2));
        NgramTrie& trie = lm->_trie;
        const int last = c.groups - 1;
        for (int w = 0; w <= last; ++w) trie._node._probs[w] = -4.5;
        trie._children[0]._node._probs[last] = -0.5;
        trie._children[last]._node._bow = -0.25;
        trie._children[last]._node._probs[last] = -0.125;
        BigramIndex index;
        BuildIndex(index);
        EXPECT_EQ(index.Ready(), c.ready);
        if (c.ready) ExpectTrieValues(index, {{0, last}, {last, last}, {last, 0}, {last - 1, last}, {last, last - 1}});
    }
}

}  // namespace
}  // namespace tarnel::detail

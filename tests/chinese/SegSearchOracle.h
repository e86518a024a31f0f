#ifndef TARNEL_TESTS_CHINESE_SEGSEARCHORACLE_H
#define TARNEL_TESTS_CHINESE_SEGSEARCHORACLE_H

#include <string>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/SegRecords.h"
#include "chinese/SegScore.h"
#include "chinese/Segmentor.h"
#include "model/MeModel.h"
#include "model/Ngram.h"
#include "model/Vocab.h"

namespace ChineseTest {

// The last few token or tag indices of a hypothesis, oldest first.
struct SegWindow {
    static constexpr int kCapacity = 4;

    int size = 0;
    int items[kCapacity] = {};

    void Fill(int count, int value);
    void Push(int value);
    // Drops the oldest entry and appends value.
    void Shift(int value);
    int Last() const { return items[size - 1]; }
};

// One hypothesis of the window search.
struct SegState {
    const tarnel::detail::SegAlt* alt;
    SegWindow words;
    SegWindow tags;
    int prev;
    double score;
};

// Whether two windows share their future (all but the oldest entry), and
// whether they are equal; windows of different sizes are named on stderr
// and never match.
bool CheckMerge(const SegWindow& a, const SegWindow& b);
bool CheckEqual(const SegWindow& a, const SegWindow& b);
// Keeps the better of hypotheses with the same future, best first, at most
// Segmentor::kBeam.
void RecombineAndPrune(std::vector<SegState>& states);

// The general segmentation search the segmenter's bigram search stands for:
// every hypothesis carries its last order tokens and tags, and every step
// asks the LM through WordProb. It searches the lattice that a segmenter
// builds, with the LM of lmPath loaded on its own.
class SegSearchOracle {
public:
    SegSearchOracle(const std::string& lmPath, const tarnel::detail::SegScore& score, double alpha, int order);

    // The segmented line ("word " per word) for line; out stays untouched when no path exists.
    void Segment(tarnel::detail::Segmentor& segmentor, const std::string& line, std::string& out);

private:
    // The best final state of the last stage in _stages, or -1.
    int Search(const std::vector<tarnel::detail::SegNode>& lattice);
    void Start(const tarnel::detail::SegNode& node, std::vector<SegState>& cur);
    void Extend(const std::vector<SegState>& before, const tarnel::detail::SegNode& node, std::vector<SegState>& cur);
    bool MayFollow(int prevTag, int nextTag) const;
    double Score(double prevScore, const tarnel::detail::SegAlt& alt, double lm) const;
    double LmScore(const SegWindow& words);

    tarnel::detail::Vocab _vocab;
    tarnel::detail::Ngram _ngram;
    double _alpha;
    int _order;
    int _tagB;
    int _tagE;
    int _tagM;
    int _tagS;
    std::vector<std::vector<SegState>> _stages;
};

// The whole lattice of a sentence, built a block at a time as the search
// builds it.
std::vector<tarnel::detail::SegNode> SegLattice(tarnel::detail::Segmentor& segmentor,
                                                const std::vector<std::string>& chars);

// The ME scores of cur between prev and next the general way: the feature
// texts of BuildFeatures, then MeEval::EvalAll. One (tag, log10 p) pair per tag.
tarnel::detail::SegScore::NamedValues ReferenceMeScores(tarnel::detail::CharType* charType,
                                                        const tarnel::detail::MeModel& model, const std::string& prev,
                                                        const std::string& cur, const std::string& next);

}  // namespace ChineseTest

#endif

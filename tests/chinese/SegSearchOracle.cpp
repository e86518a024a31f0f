/*
 * Finds the best tagging of a sentence by a beam search and writes it out as spaced words. Segment
 * splits the line into characters, has SegLattice list the choices for each one, and lets Search
 * fill _stages with one pruned list of hypotheses per character. Start seeds the first list and
 * Extend grows each later one from the list before it. Segment then follows the prev indices back
 * from the best final state, so _stages must stay as Search left it until that walk ends.
 */
#include "SegSearchOracle.h"

#include <algorithm>
#include <iostream>

#include "chinese/ChineseText.h"
#include "model/MeEval.h"
#include "util/StrFun.h"
#include "util/TextSplit.h"

namespace ChineseTest {

namespace {

// The LM charge of an unknown token, as the segmentation scorer charges it.
const double kUnknownTokenPenalty = 2.0;
const char* const kFullWidthSpace = "\xA1\xA1";

bool SameSizes(const SegWindow& a, const SegWindow& b) {
    if (a.size == b.size) return true;
    std::cerr << "The size of context are not the same!" << std::endl;
    return false;
}

bool ByScore(const SegState& a, const SegState& b) { return a.score > b.score; }

}  // namespace

void SegWindow::Fill(int count, int value) {
    size = count;
    for (int i = 0; i < count; ++i) items[i] = value;
}

void SegWindow::Push(int value) { items[size++] = value; }

// Needs at least one entry, since it writes items[size - 1]. The size stays the same: {3, 5, 7}
// shifted by 9 becomes {5, 7, 9}.
void SegWindow::Shift(int value) {
    for (int i = 1; i < size; ++i) items[i - 1] = items[i];
    items[size - 1] = value;
}

bool CheckMerge(const SegWindow& a, const SegWindow& b) {
    if (!SameSizes(a, b)) return false;
    // The size test keeps an empty window from giving a range that starts past its end. Windows of
    // one entry have no future to compare, so they merge.
    return a.size < 2 || std::equal(a.items + 1, a.items + a.size, b.items + 1);
}

bool CheckEqual(const SegWindow& a, const SegWindow& b) {
    if (!SameSizes(a, b)) return false;
    return std::equal(a.items, a.items + a.size, b.items);
}

void RecombineAndPrune(std::vector<SegState>& states) {
    std::vector<char> removed(states.size(), 0);
    for (size_t a = 0; a + 1 < states.size(); ++a) {
        if (removed[a]) continue;
        for (size_t b = a + 1; b < states.size(); ++b) {
            if (removed[b] || !CheckMerge(states[a].tags, states[b].tags)) continue;
            // Once a has lost, the inner loop stops, so that a removes no more states. Its winner
            // b shares the same future and meets the remaining states on its own turn.
            if (states[a].score < states[b].score) {
                removed[a] = 1;
                break;
            }
            if (states[a].score > states[b].score || CheckEqual(states[a].tags, states[b].tags)) removed[b] = 1;
        }
    }
    std::vector<SegState> kept;
    for (size_t i = 0; i < states.size(); ++i) {
        if (!removed[i]) kept.push_back(states[i]);
    }
    // Sorting must come before the cut, or resize would drop states by position instead of score.
    // The sorted order is also what the next stage's prev indices count in.
    std::sort(kept.begin(), kept.end(), ByScore);
    if (kept.size() > static_cast<size_t>(tarnel::detail::Segmentor::kBeam)) kept.resize(tarnel::detail::Segmentor::kBeam);
    states.swap(kept);
}

// The order is clamped to 1..4, so that order - 1 fillers and one entry fit a window: 9 becomes 4,
// and 0 becomes 1, which keeps Last readable.
SegSearchOracle::SegSearchOracle(const std::string& lmPath, const tarnel::detail::SegScore& score, double alpha, int order)
    : _ngram(&_vocab, 2), _alpha(alpha), _order(std::max(1, std::min(order, SegWindow::kCapacity))),
      _tagB(score.Model().GetTagIndex("B")), _tagE(score.Model().GetTagIndex("E")),
      _tagM(score.Model().GetTagIndex("M")), _tagS(score.Model().GetTagIndex("S")) {
    _ngram.LoadFile(lmPath.c_str(), std::cerr);
}

void SegSearchOracle::Segment(tarnel::detail::Segmentor& segmentor, const std::string& line, std::string& out) {
    std::string trimmed = line;
    tarnel::detail::TrimLine(trimmed);
    std::vector<std::string> chars;
    tarnel::detail::SplitCharacters(trimmed, chars);
    if (chars.empty()) {
        out.clear();
        return;
    }
    // The states point into the lattice: it must outlive the walk back.
    const std::vector<tarnel::detail::SegNode> lattice = SegLattice(segmentor, chars);
    int k = Search(lattice);
    if (k < 0) return;
    std::vector<int> tags(chars.size());
    for (size_t s = chars.size(); s-- > 0;) {
        // k counts in the stage as stored, after pruning and sorting, which is the list Extend
        // took its indices from.
        const SegState& state = _stages[s][static_cast<size_t>(k)];
        tags[s] = state.alt->tag;
        k = state.prev;
    }
    std::string joined;
    for (size_t i = 0; i < chars.size(); ++i) {
        // A word starts at B or S, so tags B, E, S on the characters x, y, z give " xy z". The
        // token pass below moves the blanks behind the words.
        if (tags[i] == _tagB || tags[i] == _tagS) joined += ' ';
        joined += chars[i] == kFullWidthSpace ? std::string(" ") : chars[i];
    }
    out.clear();
    tarnel::detail::ForEachToken(joined, joined.size(), [&](size_t start, size_t length) {
        out.append(joined, start, length);
        out += ' ';
    });
}

int SegSearchOracle::Search(const std::vector<tarnel::detail::SegNode>& lattice) {
    _stages.clear();
    for (size_t i = 0; i < lattice.size(); ++i) {
        std::vector<SegState> cur;
        if (i == 0) {
            Start(lattice[0], cur);
        } else {
            Extend(_stages.back(), lattice[i], cur);
        }
        RecombineAndPrune(cur);
        _stages.push_back(cur);
    }
    int best = -1;
    double bestScore = 0.0;
    const std::vector<SegState>& last = _stages.back();
    for (size_t j = 0; j < last.size(); ++j) {
        const SegState& p = last[j];
        // A path whose last tag is B or M leaves a word open, so it cannot be final.
        if (p.tags.Last() != _tagE && p.tags.Last() != _tagS) continue;
        SegWindow words = p.words;
        words.Shift(tarnel::detail::Vocab::kEndIndex);
        const double score = p.score + _alpha * LmScore(words);
        // Log scores are usually negative, so the first candidate is taken through best < 0 and
        // not by beating 0.0. The strict comparison keeps the earlier of two equal scores.
        if (best < 0 || score > bestScore) {
            best = static_cast<int>(j);
            bestScore = score;
        }
    }
    return best;
}

void SegSearchOracle::Start(const tarnel::detail::SegNode& node, std::vector<SegState>& cur) {
    for (const tarnel::detail::SegAlt& alt : node.alts) {
        if (alt.tag != _tagB && alt.tag != _tagS) continue;
        SegState state;
        state.alt = &alt;
        // At order 3 the first word window is begin, begin, word. Both windows thus have their
        // full size from the start, and Extend only has to shift them.
        state.words.Fill(_order - 1, tarnel::detail::Vocab::kBeginIndex);
        state.words.Push(alt.word);
        state.tags.Fill(_order - 1, -1);
        state.tags.Push(alt.tag);
        state.prev = -1;
        state.score = Score(0.0, alt, LmScore(state.words));
        cur.push_back(state);
    }
}

void SegSearchOracle::Extend(const std::vector<SegState>& before, const tarnel::detail::SegNode& node,
                             std::vector<SegState>& cur) {
    for (size_t j = 0; j < before.size(); ++j) {
        const SegState& p = before[j];
        for (const tarnel::detail::SegAlt& alt : node.alts) {
            if (!MayFollow(p.tags.Last(), alt.tag)) continue;
            SegState state;
            state.alt = &alt;
            state.words = p.words;
            state.words.Shift(alt.word);
            state.tags = p.tags;
            state.tags.Shift(alt.tag);
            state.prev = static_cast<int>(j);
            state.score = Score(p.score, alt, LmScore(state.words));
            cur.push_back(state);
        }
    }
}

bool SegSearchOracle::MayFollow(int prevTag, int nextTag) const {
    if (prevTag == _tagB || prevTag == _tagM) return nextTag == _tagM || nextTag == _tagE;
    return nextTag == _tagB || nextTag == _tagS;
}

// Summed in the segmenter's order, so that equal paths score bit for bit alike.
double SegSearchOracle::Score(double prevScore, const tarnel::detail::SegAlt& alt, double lm) const {
    // With _alpha 0.3, an ME score of -1, a previous score of -2 and an LM score of -0.5, this
    // gives -0.7, then -2.7, then -2.85.
    double score = (1.0 - _alpha) * alt.meScore;
    score += prevScore;
    score += _alpha * lm;
    return score;
}

double SegSearchOracle::LmScore(const SegWindow& words) {
    double score = _ngram.WordProb(std::vector<int>(words.items, words.items + words.size));
    // Only the newest token is charged, because an older unknown one was charged when it was
    // added. A WordProb of -1.5 becomes -3.5.
    if (words.Last() == tarnel::detail::Vocab::kUnknownIndex) score -= kUnknownTokenPenalty;
    return score;
}

std::vector<tarnel::detail::SegNode> SegLattice(tarnel::detail::Segmentor& segmentor,
                                                const std::vector<std::string>& chars) {
    std::vector<tarnel::detail::SegNode> lattice(chars.size());
    // The segmenter gets the whole sentence before the first block is built. Each block then fills
    // its own part of the presized lattice, and the last may be shorter.
    segmentor.NoteSentence(chars);
    for (size_t first = 0; first < chars.size(); first += tarnel::detail::Segmentor::kStepBlock) {
        const size_t last = std::min(chars.size(), first + tarnel::detail::Segmentor::kStepBlock);
        segmentor.BuildNodes(chars, first, last, &lattice[first]);
    }
    return lattice;
}

tarnel::detail::SegScore::NamedValues ReferenceMeScores(tarnel::detail::CharType* charType,
                                                        const tarnel::detail::MeModel& model, const std::string& prev,
                                                        const std::string& cur, const std::string& next) {
    tarnel::detail::SegScore::NamedValues features;
    tarnel::detail::SegScore::BuildFeatures(charType, prev, cur, next, features);
    tarnel::detail::SegScore::NamedValues result;
    MeEval::EvalAll(model, features, result, false);
    return result;
}

}  // namespace ChineseTest

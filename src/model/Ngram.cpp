/*
 * Loads a back-off n-gram model and answers log10 probability queries on it. LoadFile fills the
 * trie and the vocabulary through the text or the binary reader, then builds the bigram index from
 * both. Bigram queries use that index once it is ready; the rest, and bigrams without an index,
 * walk the trie in BackOffProb.
 */
#include "model/Ngram.h"

#include "model/Common.h"
#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

// The value of a word with neither a unigram nor an "<unk>" unigram.
const double kFloor = -6.69705;

}  // namespace

// vocab is kept as a raw pointer and must outlive the model. order limits what the text reader
// stores; the binary reader goes by the file's own order.
Ngram::Ngram(Vocab* vocab, int order) : _vocab(vocab), _order(order) {}

void Ngram::LoadFile(const char* path, std::ostream& warnings) {
    bool opened = false;
    const bool binary = IsBinaryModelFile(path, opened);
    if (!opened) throw FormatError(path, -1, 0, std::string("\nCan not open the Language Model File: ") + path + "\n");
    if (binary) {
        ReadBinaryFile(path);
    } else {
        ReadFile(path, warnings);
    }
    // Must follow the read, since the index is built from the filled trie and vocabulary.
    _bigrams.Build(_trie, *_vocab, IndexOf("<unk>"), kFloor);
}

double Ngram::WordProb(const std::vector<int>& ngram) const {
    // An empty ngram makes at() throw std::out_of_range.
    return BackOffProb(ngram.at(ngram.size() - 1), ngram.data(), ngram.size() - 1);
}

double Ngram::BigramProb(int prev, int word) const {
    if (_bigrams.Ready()) return _bigrams.Prob(prev, word);
    return BackOffProb(word, &prev, 1);
}

void Ngram::BigramGrids(const BigramGrid* grids, size_t count, double* probs) const {
    if (_bigrams.Ready()) {
        _bigrams.ProbGrids(grids, count, probs);
        return;
    }
    for (size_t g = 0; g < count; ++g) {
        // Each turn clears the lowest set bit, so 0b1010 visits cells 1 and 3; probs of cells not
        // asked for stay untouched.
        for (uint32_t cells = grids[g].cells; cells != 0; cells &= cells - 1) {
            const size_t cell = static_cast<size_t>(__builtin_ctz(cells));
            probs[g * BigramGrid::kCells + cell] =
                BigramProb(grids[g].prevs[cell / BigramGrid::kSide], grids[g].words[cell % BigramGrid::kSide]);
        }
    }
}

int Ngram::IndexOf(const std::string& word) const { return _vocab->Find(word); }

// history holds length indices in text order; the walk goes from the most
// recent word into the past, adding the back-off weight of every context found.
double Ngram::BackOffProb(int word, const int* history, size_t length) const {
    static const std::string kUnknown = "<unk>";
    const std::unordered_map<int, double>& unigrams = _trie._node._probs;
    std::unordered_map<int, double>::const_iterator hit = unigrams.find(word);
    double prob = kFloor;
    if (hit != unigrams.end()) {
        prob = hit->second;
    } else {
        hit = unigrams.find(IndexOf(kUnknown));
        if (hit != unigrams.end()) prob = hit->second;
    }
    double backOff = 0.0;
    bool looking = true;
    const NgramTrie* node = &_trie;
    for (size_t i = 1; i <= length; ++i) {
        std::map<int, NgramTrie>::const_iterator child = node->_children.find(history[length - i]);
        // An unseen context has no longer ones below it, so the walk can end.
        if (child == node->_children.end()) break;
        node = &child->second;
        backOff += node->_node._bow;
        if (!looking) continue;
        hit = node->_node._probs.find(word);
        if (hit != node->_node._probs.end()) {
            prob = hit->second;
            // The longer match replaces the weights gathered so far. For history a b with bow(b)
            // -0.3, P(w|b) -1.0, bow(a b) -0.2 and no trigram, -0.3 is dropped here and the result
            // is -1.2.
            backOff = 0.0;
        } else {
            looking = false;
        }
    }
    return backOff + prob;
}

}  // namespace tarnel::detail

#include "model/Ngram.h"

#include <iostream>

#include "model/Common.h"
#include "util/FormatError.h"
#include "util/StrFun.h"

namespace tarnel::detail {

namespace {

// The value of a word with neither a unigram nor an "<unk>" unigram.
const double kFloor = -6.69705;
const double kReportingFloor = -99.0;

}  // namespace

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
    _bigrams.Build(_trie, *_vocab, IndexOf("<unk>"), kFloor);
}

double Ngram::WordProb(std::vector<int> ngram) const {
    int order = 0;
    int depth = 0;
    return BackOffProb(ngram.at(ngram.size() - 1), ngram.data(), ngram.size() - 1, kFloor, order, depth);
}

double Ngram::BigramProb(int prev, int word) const {
    if (_bigrams.Ready()) return _bigrams.Prob(prev, word);
    int order = 0;
    int depth = 0;
    return BackOffProb(word, &prev, 1, kFloor, order, depth);
}

void Ngram::BigramGrids(const BigramGrid* grids, size_t count, double* probs) const {
    if (_bigrams.Ready()) {
        _bigrams.ProbGrids(grids, count, probs);
        return;
    }
    for (size_t g = 0; g < count; ++g) {
        for (uint32_t cells = grids[g].cells; cells != 0; cells &= cells - 1) {
            const size_t cell = static_cast<size_t>(__builtin_ctz(cells));
            probs[g * BigramGrid::kCells + cell] =
                BigramProb(grids[g].prevs[cell / BigramGrid::kSide], grids[g].words[cell % BigramGrid::kSide]);
        }
    }
}

double Ngram::WordProb(int word, std::vector<int> history) const {
    int order = 0;
    int depth = 0;
    return BackOffProb(word, history.data(), history.size(), kFloor, order, depth);
}

double Ngram::WordProb(std::string word, std::vector<std::string> history) const {
    int order = 0;
    int depth = 0;
    return TextProb(word, history, kFloor, order, depth);
}

double Ngram::WordProb(std::vector<std::string> ngram) const {
    const std::string word = ngram.at(ngram.size() - 1);
    ngram.pop_back();
    return WordProb(word, ngram);
}

double Ngram::WordProb(int word, std::vector<int> history, int& order, int& depth) const {
    return BackOffProb(word, history.data(), history.size(), kReportingFloor, order, depth);
}

double Ngram::WordProb(std::string word, std::vector<std::string> history, int& order, int& depth) const {
    return TextProb(word, history, kReportingFloor, order, depth);
}

double Ngram::WordProb(std::vector<int> ngram, int& order, int& depth) const {
    return BackOffProb(ngram.at(ngram.size() - 1), ngram.data(), ngram.size() - 1, kReportingFloor, order, depth);
}

double Ngram::WordProb(std::vector<std::string> ngram, int& order, int& depth) const {
    const std::string word = ngram.at(ngram.size() - 1);
    ngram.pop_back();
    return WordProb(word, ngram, order, depth);
}

double Ngram::TextProb(const std::string& word, const std::vector<std::string>& history, double floor, int& order,
                       int& depth) const {
    std::vector<int> indices;
    indices.reserve(history.size());
    for (const std::string& h : history) indices.push_back(IndexOf(h));
    return BackOffProb(IndexOf(word), indices.data(), indices.size(), floor, order, depth);
}

int Ngram::IndexOf(const std::string& word) const {
    std::unordered_map<std::string, int, StringKeyHash>::const_iterator it = _vocab->_wordToIndex.find(word);
    return it == _vocab->_wordToIndex.end() ? _vocab->_unkIndex : it->second;
}

// history holds length indices in text order; the walk goes from the most
// recent word into the past, adding the back-off weight of every context found.
double Ngram::BackOffProb(int word, const int* history, size_t length, double floor, int& order, int& depth) const {
    static const std::string kUnknown = "<unk>";
    const std::unordered_map<int, double>& unigrams = _trie._node._probs;
    std::unordered_map<int, double>::const_iterator hit = unigrams.find(word);
    order = 0;
    double prob = floor;
    if (hit != unigrams.end()) {
        prob = hit->second;
        order = 1;
    } else {
        hit = unigrams.find(IndexOf(kUnknown));
        if (hit != unigrams.end()) prob = hit->second;
    }
    double backOff = 0.0;
    bool looking = true;
    depth = 0;
    const NgramTrie* node = &_trie;
    for (size_t i = 1; i <= length; ++i) {
        std::map<int, NgramTrie>::const_iterator child = node->_children.find(history[length - i]);
        if (child == node->_children.end()) break;
        node = &child->second;
        backOff += node->_node._bow;
        depth = static_cast<int>(i);
        if (!looking) continue;
        hit = node->_node._probs.find(word);
        if (hit != node->_node._probs.end()) {
            prob = hit->second;
            backOff = 0.0;
            order = static_cast<int>(i) + 1;
        } else {
            looking = false;
        }
    }
    return backOff + prob;
}

}  // namespace tarnel::detail

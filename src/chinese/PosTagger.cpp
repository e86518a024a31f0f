#include "chinese/PosTagger.h"

#include <ctime>
#include <fstream>
#include <iostream>

#include "chinese/LineWriter.h"
#include "model/StrFun.h"

namespace Tarnel {

PosTagger::PosTagger(PosScore* posScore, int order)
    : _posSize(0), _search(posScore, order), _posScore(posScore) {}

bool PosTagger::Initialize() {
    _posSize = _posScore->GetPosSize();
    _search.SetPosSize(_posSize);
    return true;
}

void PosTagger::RenewLattice(std::vector<std::string>& words) { _search.RenewLattice(words); }

void PosTagger::Viterbi(std::vector<int>& tags) { _search.Viterbi(tags); }

bool PosTagger::CheckEqual(std::deque<int>& a, std::deque<int>& b) { return TagSearch<PosScore>::CheckEqual(a, b); }

bool PosTagger::CheckMerge(std::deque<int>& a, std::deque<int>& b) { return TagSearch<PosScore>::CheckMerge(a, b); }

void PosTagger::SplitLine(std::string& line, std::vector<std::string>& words) { PosScore::SplitLine(line, words); }

void PosTagger::TagSentence(std::string& input, std::string& output) {
    TrimLine(input);
    output.clear();
    SplitLine(input, _words);
    // Without a tag to offer (no model loaded) the search has no state.
    if (_words.empty() || _posSize < 1) return;
    RenewLattice(_words);
    Viterbi(_tags);
    for (size_t k = 0; k < _tags.size(); ++k) {
        output += _words[k];
        output += '/';
        output += _posScore->GetPos(_tags[k]);
        output += ' ';
    }
}

bool PosTagger::TagFile(std::string& inPath, std::string& outPath) {
    const std::clock_t start = std::clock();
    std::ifstream in(inPath.c_str());
    if (!in) {
        std::cerr << "Open " << inPath << " error!" << std::endl;
        return false;
    }
    LineWriter out;
    if (!out.Open(outPath)) return false;
    std::string line;
    std::string tagged;
    while (std::getline(in, line)) {
        TagSentence(line, tagged);
        if (!out.Write(tagged)) return false;
    }
    if (!ReadToEnd(in, inPath) || !out.Close()) return false;
    std::cout << "It takes " << static_cast<double>(std::clock() - start) / 1000000.0 << " secs." << std::endl;
    return true;
}

}  // namespace Tarnel

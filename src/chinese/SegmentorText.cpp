#include <fstream>
#include <iostream>

#include "chinese/ChineseText.h"
#include "chinese/LineWriter.h"
#include "chinese/Segmentor.h"
#include "model/StrFun.h"

namespace Tarnel {

namespace {

const char* const kFullWidthSpace = "\xA1\xA1";

}  // namespace

void Segmentor::WriteSegmented(const std::vector<std::string>& chars, const std::vector<int>& tags,
                               std::string& out) {
    _work.clear();
    for (size_t i = 0; i < chars.size(); ++i) {
        const bool blank = chars[i] == kFullWidthSpace;
        const int tag = tags[i];
        if (tag == _tagB || tag == _tagS) {
            _work += ' ';
        } else if (tag != _tagE && tag != _tagM) {
            std::cerr << "The segmentation tag is error!" << std::endl;
            return;
        }
        if (blank) {
            _work += ' ';
        } else {
            _work += chars[i];
        }
    }
    // A space always ends a word, even one the search kept inside a word.
    out.clear();
    ForEachToken(_work, _work.size(), [&](size_t start, size_t length) {
        out.append(_work, start, length);
        out += ' ';
    });
}

void Segmentor::SegmentTrimmed(const std::string& line, std::string& out) {
    SplitCharacters(line, _chars);
    if (_chars.empty()) {
        out.clear();
        return;
    }
    RenewLattice(_chars);
    Viterbi(_chars, out);
}

void Segmentor::SegSentence(std::string& line, std::string& out) {
    TrimLine(line);
    SegmentTrimmed(line, out);
}

bool Segmentor::SegFile(std::string inPath, std::string outPath) {
    std::ifstream in(inPath.c_str());
    if (!in) {
        std::cerr << "*****\nCannot open " << inPath << "\n*****" << std::endl;
        return false;
    }
    LineWriter out;
    if (!out.Open(outPath)) return false;
    std::cout << "Processing:" << std::endl;
    uint32_t count = 0;
    std::string line;
    std::string segmented;
    while (std::getline(in, line)) {
        ++count;
        ReportProgress(std::cout, count, " sentence");
        TrimLine(line);
        segmented.clear();
        if (!line.empty()) SegmentTrimmed(line, segmented);
        if (!out.Write(segmented)) return false;
    }
    if (!ReadToEnd(in, inPath) || !out.Close()) return false;
    std::cout << '\n' << count << " sentences in total." << std::endl;
    return true;
}

}  // namespace Tarnel

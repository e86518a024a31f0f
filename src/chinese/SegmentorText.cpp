#include <iostream>

#include "chinese/ChineseText.h"
#include "chinese/Segmentor.h"
#include "util/Diagnostics.h"
#include "util/StrFun.h"

namespace tarnel::detail {

namespace {

const char* const kFullWidthSpace = "\xA1\xA1";

}  // namespace

bool Segmentor::JoinTagged(const std::vector<std::string>& chars, const std::vector<int>& tags) {
    _work.clear();
    for (size_t i = 0; i < chars.size(); ++i) {
        const bool blank = chars[i] == kFullWidthSpace;
        const int tag = tags[i];
        if (tag == _tagB || tag == _tagS) {
            _work += ' ';
        } else if (tag != _tagE && tag != _tagM) {
            Diag() << "The segmentation tag is error!" << std::endl;
            return false;
        }
        if (blank) {
            _work += ' ';
        } else {
            _work += chars[i];
        }
    }
    return true;
}

// A space always ends a word, even one the search kept inside a word.
void Segmentor::WriteSegmented(const std::vector<std::string>& chars, const std::vector<int>& tags,
                               std::string& out) {
    if (!JoinTagged(chars, tags)) return;
    out.clear();
    ForEachToken(_work, _work.size(), [&](size_t start, size_t length) {
        out.append(_work, start, length);
        out += ' ';
    });
}

void Segmentor::SegmentWords(std::string& line, std::vector<std::string>& words) {
    size_t count = 0;
    TrimLine(line);
    SplitCharacters(line, _chars);
    if (!_chars.empty()) {
        if (BestTags(_chars) && JoinTagged(_chars, _pathTags)) {
            ForEachToken(_work, _work.size(), [&](size_t start, size_t length) {
                if (count == words.size()) words.emplace_back();
                words[count++].assign(_work, start, length);
            });
        }
    }
    words.resize(count);
    ReleaseHugeScratch();
}

void Segmentor::SegmentTrimmed(const std::string& line, std::string& out) {
    SplitCharacters(line, _chars);
    if (_chars.empty()) {
        out.clear();
        return;
    }
    Viterbi(_chars, out);
    ReleaseHugeScratch();
}

void Segmentor::SegSentence(std::string& line, std::string& out) {
    TrimLine(line);
    SegmentTrimmed(line, out);
}

}  // namespace tarnel::detail

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>

#include "model/Common.h"
#include "model/Ngram.h"
#include "util/Diagnostics.h"

namespace tarnel::detail {

namespace {

// Longest index list of a text n-gram, its terminator included.
const int kMaxIndices = 9;
const int kLineBuffer = 256;
// Numbers of at most this many digits are parsed exactly without the C library.
const int kFastDigits = 8;

bool IsBlank(const char* line) {
    for (; *line != '\0'; ++line) {
        if (!std::isspace(static_cast<unsigned char>(*line))) return false;
    }
    return true;
}

bool IsSectionHeader(const char* line, int& order) {
    return line[0] == '\\' && std::sscanf(line, "\\%d-grams", &order) == 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

struct Ngram::ArpaState {
    enum Section { kBeforeData, kData, kNgrams };
    Section section = kBeforeData;
    int order = 0;
    int highest = 0;
    int declared[kMaxOrder + 1] = {};
    int read[kMaxOrder + 1] = {};
};

bool Ngram::ReadFile(const char* path) {
    FILE* fp = std::fopen(path, "r");
    if (fp == nullptr) {
        Diag() << "Can not open the Language File: " << path << std::endl;
        return false;
    }
    ArpaState state;
    char line[kLineBuffer];
    bool ok = true;
    bool finished = false;
    while (ok && !finished && std::fgets(line, kLineBuffer, fp) != nullptr) ok = ReadArpaLine(line, state, finished);
    std::fclose(fp);
    return ok;
}

bool Ngram::ReadArpaLine(char* line, ArpaState& state, bool& finished) {
    if (IsBlank(line)) return true;
    switch (state.section) {
        case ArpaState::kBeforeData:
            if (std::strncmp(line, "\\data\\", 6) == 0) state.section = ArpaState::kData;
            return true;
        case ArpaState::kData:
            return ReadDataLine(line, state);
        case ArpaState::kNgrams:
            if (line[0] == '\\') return ReadSectionHeader(line, state, finished);
            return ReadNgramLine(line, state);
    }
    return true;
}

bool Ngram::ReadDataLine(char* line, ArpaState& state) {
    int order = 0;
    if (IsSectionHeader(line, order)) {
        if (order < 1 || order > kMaxOrder) {
            Diag() << "invalid ngram order " << order << "\n";
            return false;
        }
        state.section = ArpaState::kNgrams;
        state.order = order;
        return true;
    }
    int count = 0;
    if (std::sscanf(line, "ngram %d=%d", &order, &count) != 2) {
        Diag() << "unexpected input\n";
        return false;
    }
    if (order < 1 || order > kMaxOrder) {
        Diag() << "ngram order " << order << " out of range\n";
        return false;
    }
    if (count < 0) {
        Diag() << "ngram number " << count << " out of range\n";
        return false;
    }
    state.declared[order] = count;
    state.highest = std::max(state.highest, order);
    return true;
}

// A backslash line inside the n-gram sections: another section, the end, or
// (anything else) an n-gram line.
bool Ngram::ReadSectionHeader(char* line, ArpaState& state, bool& finished) {
    int order = 0;
    if (IsSectionHeader(line, order)) {
        if (order < 1 || order > state.highest) {
            Diag() << "invalid ngram order " << order << "\n";
            return false;
        }
        state.order = order;
        return true;
    }
    if (std::strncmp(line, "\\end\\", 5) != 0) return ReadNgramLine(line, state);
    const int checked = std::min(_order, state.highest);
    for (int i = 1; i <= checked; ++i) {
        if (state.declared[i] != state.read[i]) {
            Diag() << "warning: " << state.read[i] << " " << i << "-grams read, expected " << state.declared[i]
                      << "\n";
        }
    }
    finished = true;
    return true;
}

bool Ngram::ReadNgramLine(char* line, ArpaState& state) {
    const int order = state.order;
    if (order > _order) return true;
    char* words[kMaxOrder + 4];
    const int fields = Vocab::ParseEngWords(line, words, order + 3);
    if (fields != order + 1 && fields != order + 2) {
        Diag() << "ngram line has " << fields << " fields (" << order + 2 << " expected)\n";
        return false;
    }
    double prob = 0.0;
    if (!ParseLogP(words[0], prob)) {
        Diag() << "bad prob \"" << words[0] << "\"\n";
        return false;
    }
    if (prob > 0.0 || std::isnan(prob)) {
        Diag() << "warning: questionable prob \"" << words[0] << "\"\n";
    } else {
        prob = LogValue(prob);
    }
    bool haveBow = false;
    double bow = 0.0;
    if (fields == order + 2 && !ReadBackOff(words[order + 1], order, state, haveBow, bow)) return false;
    ++state.read[order];
    StoreNgram(words, order, prob, haveBow, bow);
    return true;
}

// Only n-grams that a longer stored n-gram can extend keep a back-off weight.
bool Ngram::ReadBackOff(const char* field, int order, const ArpaState& state, bool& stored, double& bow) {
    stored = false;
    if (order == state.highest) {
        if (field[0] != '0') Diag() << "ignoring non-zero bow \"" << field << "\" for maximal ngram\n";
        return true;
    }
    if (order == _order) return true;
    if (!ParseLogP(field, bow)) {
        Diag() << "bad bow \"" << field << "\"\n";
        return false;
    }
    if (std::isnan(bow) || bow == std::numeric_limits<double>::infinity()) {
        Diag() << "warning: questionable bow \"" << field << "\"\n";
    } else {
        bow = LogValue(bow);
    }
    stored = true;
    return true;
}

// words[0] is the probability field, words[1 .. order] the words in text order.
void Ngram::StoreNgram(char** words, int order, double prob, bool haveBow, double bow) {
    words[order + 1] = nullptr;
    int wids[kMaxIndices];
    _vocab->InsertWordIndices(words + 1, wids, kMaxIndices);
    Vocab::reverse(wids);
    if (haveBow) _trie.findTrie(wids)->_node._bow = bow;
    _trie.findTrie(wids + 1)->_node._probs.emplace(wids[0], prob);
}

bool Ngram::ParseLogP(const char* text, double& value) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* afterSign = p;
    long long digits = 0;
    int digitCount = 0;
    double scale = 1.0;
    for (; IsDigit(*p); ++p, ++digitCount) {
        if (digitCount < kFastDigits) digits = digits * 10 + (*p - '0');
    }
    if (*p == '.') {
        for (++p; IsDigit(*p); ++p, ++digitCount) {
            if (digitCount < kFastDigits) digits = digits * 10 + (*p - '0');
            scale *= 10.0;
        }
    }
    if (*p == '\0' && digitCount <= kFastDigits) {
        const double magnitude = static_cast<double>(digits) / scale;
        value = negative ? -magnitude : magnitude;
        return true;
    }
    if (std::strncmp(afterSign, "Inf", 3) == 0 || std::strncmp(afterSign, "inf", 3) == 0) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    return std::sscanf(text, "%lf", &value) == 1;
}

}  // namespace tarnel::detail

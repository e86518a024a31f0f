#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <limits>

#include "model/Common.h"
#include "model/Ngram.h"
#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

// Longest index list of a text n-gram, its terminator included.
const int kMaxIndices = 9;
const int kLineBuffer = 256;
// Numbers of at most this many digits are parsed exactly without the C library.
const int kFastDigits = 8;

// The cast matters because isspace is undefined for negative char values, which bytes of non-ASCII
// words can have.
bool IsBlank(const char* line) {
    for (; *line != '\0'; ++line) {
        if (!std::isspace(static_cast<unsigned char>(*line))) return false;
    }
    return true;
}

// "\2-grams:" gives order 2; "\end\" has no number after the backslash and is refused.
bool IsSectionHeader(const char* line, int& order) {
    return line[0] == '\\' && std::sscanf(line, "\\%d-grams", &order) == 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits line in place into its blank-separated fields, at most max of them
// in fields and a null pointer after them. The count goes one past max when
// more follow, so that a line of too many fields shows.
int SplitFields(char* line, char** fields, int max) {
    int count = 0;
    char* p = line;
    while (count <= max) {
        while (IsSeparator(*p)) *p++ = '\0';
        if (*p == '\0') break;
        fields[count++] = p;
        while (*p != '\0' && !IsSeparator(*p)) ++p;
    }
    // An extra field was stored at fields[max] and is overwritten here, so fields needs max + 1
    // entries.
    fields[std::min(count, max)] = nullptr;
    return count;
}

}  // namespace

// Progress through one file. declared and read are indexed by the order itself, from 1 to
// kMaxOrder, and highest is the largest order declared under \data\.
struct Ngram::ArpaState {
    enum Section { kBeforeData, kData, kNgrams };
    ArpaState(const char* path, std::ostream& warnings) : path(path), warnings(warnings) {}
    // The fixed texts of the faults name no file; the error carries it and the line.
    [[noreturn]] void Fail(const std::string& message) const { throw FormatError(path, -1, line, message); }

    std::string path;
    std::ostream& warnings;
    int line = 0;
    Section section = kBeforeData;
    int order = 0;
    int highest = 0;
    int declared[kMaxOrder + 1] = {};
    int read[kMaxOrder + 1] = {};
};

void Ngram::ReadFile(const char* path, std::ostream& warnings) {
    FILE* fp = std::fopen(path, "r");
    if (fp == nullptr) throw FormatError(path, -1, 0, std::string("Can not open the Language File: ") + path + "\n");
    ArpaState state(path, warnings);
    char line[kLineBuffer];
    bool finished = false;
    bool lineStart = true;
    try {
        while (!finished && std::fgets(line, kLineBuffer, fp) != nullptr) {
            // A line longer than the buffer comes in pieces.
            if (lineStart) ++state.line;
            // Without a newline the next piece continues this line, so it must not advance the
            // line number that faults report.
            lineStart = std::strchr(line, '\n') != nullptr;
            ReadArpaLine(line, state, finished);
        }
    } catch (...) {
        // The handlers throw on bad input, and the plain FILE handle would leak without this.
        std::fclose(fp);
        throw;
    }
    std::fclose(fp);
}

void Ngram::ReadArpaLine(char* line, ArpaState& state, bool& finished) {
    if (IsBlank(line)) return;
    switch (state.section) {
        case ArpaState::kBeforeData:
            if (std::strncmp(line, "\\data\\", 6) == 0) state.section = ArpaState::kData;
            return;
        case ArpaState::kData:
            ReadDataLine(line, state);
            return;
        case ArpaState::kNgrams:
            if (line[0] == '\\') {
                ReadSectionHeader(line, state, finished);
            } else {
                ReadNgramLine(line, state);
            }
            return;
    }
}

void Ngram::ReadDataLine(char* line, ArpaState& state) {
    int order = 0;
    if (IsSectionHeader(line, order)) {
        // order becomes an index into read, so it must stay within kMaxOrder.
        if (order < 1 || order > kMaxOrder) state.Fail("invalid ngram order " + std::to_string(order) + "\n");
        state.section = ArpaState::kNgrams;
        state.order = order;
        return;
    }
    int count = 0;
    if (std::sscanf(line, "ngram %d=%d", &order, &count) != 2) state.Fail("unexpected input\n");
    if (order < 1 || order > kMaxOrder) state.Fail("ngram order " + std::to_string(order) + " out of range\n");
    if (count < 0) state.Fail("ngram number " + std::to_string(count) + " out of range\n");
    // "ngram 2=1500" sets declared[2] to 1500 and lifts highest to at least 2.
    state.declared[order] = count;
    state.highest = std::max(state.highest, order);
}

// A backslash line inside the n-gram sections: another section, the end, or
// (anything else) an n-gram line.
void Ngram::ReadSectionHeader(char* line, ArpaState& state, bool& finished) {
    int order = 0;
    if (IsSectionHeader(line, order)) {
        if (order < 1 || order > state.highest) state.Fail("invalid ngram order " + std::to_string(order) + "\n");
        state.order = order;
        return;
    }
    if (std::strncmp(line, "\\end\\", 5) != 0) {
        ReadNgramLine(line, state);
        return;
    }
    // Lines above the model's own order are skipped uncounted, so comparing those orders would
    // give false warnings. With _order 2 and a file of three orders, 1 and 2 are checked.
    const int checked = std::min(_order, state.highest);
    for (int i = 1; i <= checked; ++i) {
        if (state.declared[i] != state.read[i]) {
            state.warnings << "warning: " << state.read[i] << " " << i << "-grams read, expected " << state.declared[i]
                      << "\n";
        }
    }
    finished = true;
}

// A line holds the probability, order words and an optional back-off weight: a bigram line has 3
// or 4 fields.
void Ngram::ReadNgramLine(char* line, ArpaState& state) {
    const int order = state.order;
    if (order > _order) return;
    // Order 9 asks SplitFields for at most 12 fields, and the closing null pointer takes the
    // thirteenth entry.
    char* words[kMaxOrder + 4];
    const int fields = SplitFields(line, words, order + 3);
    if (fields != order + 1 && fields != order + 2) {
        state.Fail("ngram line has " + std::to_string(fields) + " fields (" + std::to_string(order + 2) +
                   " expected)\n");
    }
    double prob = 0.0;
    if (!ParseLogP(words[0], prob)) state.Fail(std::string("bad prob \"") + words[0] + "\"\n");
    // A positive or NaN value is still stored after the warning; otherwise LogValue turns the text
    // form's -99 into negative infinity.
    if (prob > 0.0 || std::isnan(prob)) {
        state.warnings << "warning: questionable prob \"" << words[0] << "\"\n";
    } else {
        prob = LogValue(prob);
    }
    bool haveBow = false;
    double bow = 0.0;
    if (fields == order + 2) ReadBackOff(words[order + 1], order, state, haveBow, bow);
    // Counts lines, so a repeated n-gram counts again although the trie keeps one probability for
    // it.
    ++state.read[order];
    StoreNgram(words, order, prob, haveBow, bow);
}

// Only n-grams that a longer stored n-gram can extend keep a back-off weight.
void Ngram::ReadBackOff(const char* field, int order, const ArpaState& state, bool& stored, double& bow) {
    stored = false;
    // No longer n-gram is declared, so the weight has no use; a field starting with '0' is dropped
    // silently.
    if (order == state.highest) {
        if (field[0] != '0') state.warnings << "ignoring non-zero bow \"" << field << "\" for maximal ngram\n";
        return;
    }
    // The file goes on to longer n-grams but this model does not store them, so the weight is
    // dropped unparsed.
    if (order == _order) return;
    if (!ParseLogP(field, bow)) state.Fail(std::string("bad bow \"") + field + "\"\n");
    // Negative infinity is allowed here, being what LogValue makes of -99; the questionable values
    // are stored as they are.
    if (std::isnan(bow) || bow == std::numeric_limits<double>::infinity()) {
        state.warnings << "warning: questionable bow \"" << field << "\"\n";
    } else {
        bow = LogValue(bow);
    }
    stored = true;
}

// words[0] is the probability field, words[1 .. order] the words in text
// order; the trie takes them newest first, as many as an index list holds.
void Ngram::StoreNgram(char** words, int order, double prob, bool haveBow, double bow) {
    const int length = std::min(order, kMaxIndices - 1);
    int wids[kMaxIndices];
    // "a b c" becomes c, b, a, kNoIndex, the newest-first order in which BackOffProb walks a
    // history.
    for (int i = 0; i < length; ++i) wids[length - 1 - i] = _vocab->Insert(words[i + 1]);
    wids[length] = kNoIndex;
    // The weight belongs to the n-gram as a context, so it sits on the node of the whole list.
    if (haveBow) _trie.findTrie(wids)->_node._bow = bow;
    // Skipping wids[0] leads to the node of the history, where the probability is filed under the
    // newest word; a unigram lands in the root. emplace keeps the first probability of a repeated
    // n-gram.
    _trie.findTrie(wids + 1)->_node._probs.emplace(wids[0], prob);
}

// Plain short decimals take the fast path: "-1.25" gives digits 125 and scale 100, hence -1.25.
// Integer and scale are both exact as doubles, so the one division rounds correctly. Exponents and
// longer numbers go to sscanf.
bool Ngram::ParseLogP(const char* text, double& value) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* afterSign = p;
    long long digits = 0;
    int digitCount = 0;
    double scale = 1.0;
    for (; IsDigit(*p); ++p, ++digitCount) {
        // Digits past the limit are counted but not added, which keeps digits from overflowing;
        // the count then rules out the fast path.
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

#include "chinese/Segmentor.h"

#include <algorithm>
#include <iostream>

namespace Tarnel {

namespace {

const int kClassDigit = 0;
const int kClassLatin = 3;

bool IsParenthesis(const std::string& ch) { return ch == "(" || ch == ")"; }

// Characters that continue a Latin word when they stand between two letters.
bool IsLatinJoiner(const std::string& ch) { return ch == "'" || ch == "." || ch == " " || ch == "-"; }

enum TagMask { kB = 1, kE = 2, kM = 4, kS = 8, kAll = kB | kE | kM | kS };

}  // namespace

Segmentor::Segmentor(SegScore* segScore, CharType* charType, double alpha, int order)
    : _tagB(-1), _tagE(-1), _tagM(-1), _tagS(-1),
      _order(std::max(1, std::min(order, static_cast<int>(SegWindow::kCapacity)))), _alpha(alpha),
      _charType(charType), _segScore(segScore) {}

bool Segmentor::Initialize() { return GetTagIndex(); }

bool Segmentor::GetTagIndex() {
    static const char* const kNames[4] = {"B", "E", "M", "S"};
    int* const fields[4] = {&_tagB, &_tagE, &_tagM, &_tagS};
    bool complete = true;
    for (int i = 0; i < 4; ++i) {
        std::string name = kNames[i];
        *fields[i] = _segScore->GetTagIndex(name);
        if (*fields[i] < 0) {
            std::cerr << "The segmentation model has no tag named: " << name << std::endl;
            complete = false;
        }
    }
    return complete;
}

void Segmentor::SetAlpha(double& alpha) { _alpha = alpha; }

std::string Segmentor::TokenOf(CharType* charType, const std::string& ch) {
    if (IsParenthesis(ch)) return ch;
    int code = charType->GetCharType(ch);
    if (code == 0 || code == 1 || code == 3) return std::string(1, static_cast<char>('0' + code));
    return ch;
}

void Segmentor::RenewLattice(std::vector<std::string>& chars) {
    static const std::string kBefore = "B_1";
    static const std::string kStart = "B_0";
    static const std::string kEnd = "E_0";
    const size_t n = chars.size();
    _classes.resize(n);
    for (size_t i = 0; i < n; ++i) _classes[i] = _charType->GetCharType(chars[i]);
    // Nodes are reused so that their alternative vectors keep their room.
    _lattice.resize(n);
    _window.clear();
    _window.push_back(kBefore);
    _window.push_back(kStart);
    _window.push_back(chars.at(0));
    for (size_t i = 0; i < n; ++i) {
        _lattice[i].index = static_cast<int>(i);
        _lattice[i].alts.clear();
        _window.pop_front();
        _window.push_back(i + 1 < n ? chars[i + 1] : kEnd);
        _segScore->GetMeScore(_window, _meScores);
        AddAlternatives(i, chars);
    }
}

void Segmentor::AddAlternatives(size_t i, const std::vector<std::string>& chars) {
    const std::string& ch = chars[i];
    int allowed = kAll;
    if (IsParenthesis(ch)) {
        allowed = kS;
    } else if (i == 0) {
        allowed = kB | kS;
    } else if (i + 1 == chars.size()) {
        allowed = kE | kS;
    } else {
        int p = _classes[i - 1];
        int c = _classes[i];
        int q = _classes[i + 1];
        if (p == kClassDigit && c == kClassDigit) {
            allowed = q == kClassDigit ? kM : (kE | kM);
        } else if (p == kClassLatin && q == kClassLatin && (c == kClassLatin || IsLatinJoiner(ch))) {
            allowed = kM;
        }
    }
    const std::string stem = TokenOf(_charType, ch);
    SegNode& node = _lattice[i];
    if (allowed & kB) AddAlternative(node, stem, _tagB, "/B");
    if (allowed & kE) AddAlternative(node, stem, _tagE, "/E");
    if (allowed & kM) AddAlternative(node, stem, _tagM, "/M");
    if (allowed & kS) AddAlternative(node, stem, _tagS, "/S");
}

void Segmentor::AddAlternative(SegNode& node, const std::string& stem, int tag, const char* suffix) {
    _token.assign(stem);
    _token += suffix;
    node.alts.push_back(SegAlt{_segScore->GetWordIndex(_token), tag, _meScores.at(tag).second});
}

}  // namespace Tarnel

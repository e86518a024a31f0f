#include "chinese/Segmentor.h"

#include "chinese/ChineseText.h"

namespace tarnel::detail {

namespace {

const int kClassDigit = 0;
const int kClassLatin = 3;

bool IsParenthesis(const std::string& ch) { return ch == "(" || ch == ")"; }

// Characters that continue a Latin word when they stand between two letters.
bool IsLatinJoiner(const std::string& ch) { return ch == "'" || ch == "." || ch == " " || ch == "-"; }

enum TagMask { kB = 1, kE = 2, kM = 4, kS = 8, kAll = kB | kE | kM | kS, kInUserWord = 16 };

// The tags left to a character by the rules and the user words. Where they
// disagree the user word wins: it is what the user asked for, and its tags
// always form a path.
int RestrictTags(int allowed, int userMask) {
    const int user = userMask & kAll;
    if (user == 0) return allowed;
    const int both = allowed & user;
    return both != 0 ? both : user;
}

}  // namespace

Segmentor::Segmentor(SegScore* segScore, const CharType* charType, double alpha)
    : _tagB(-1), _tagE(-1), _tagM(-1), _tagS(-1), _tagCount(0), _alpha(alpha), _charType(charType),
      _segScore(segScore) {}

bool Segmentor::Initialize() {
    const SegScore::SegTags& tags = _segScore->Tags();
    _tagB = tags.b;
    _tagE = tags.e;
    _tagM = tags.m;
    _tagS = tags.s;
    _tagCount = _segScore->GetTagCount();
    if (_tagB < 0 || _tagE < 0 || _tagM < 0 || _tagS < 0) return false;
    FillStepTable();
    return true;
}

void Segmentor::SetUserDictionary(const UserWordTrie* words) {
    _userWords = words != nullptr && !words->Empty() ? words : nullptr;
}

std::string Segmentor::TokenOf(const CharType* charType, const std::string& ch) {
    if (IsParenthesis(ch)) return ch;
    int code = charType->GetCharType(ch);
    if (code == 0 || code == 1 || code == 3) return std::string(1, static_cast<char>('0' + code));
    return ch;
}

// What the nodes of a sentence need beyond their block: the classes of the
// neighbouring characters and the user words over the whole sentence.
void Segmentor::NoteSentence(const std::vector<std::string>& chars) {
    _charInfo.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) _charInfo[i] = &InfoOf(chars[i]);
    if (_userWords) MarkUserWords(chars);
}

// The ME scores of a block are worked out together, as the block is built.
void Segmentor::BuildNodes(const std::vector<std::string>& chars, size_t first, size_t last, SegNode* nodes) {
    _meFirst = first;
    _segScore->MeScores(chars, first, last, _meScores);
    for (size_t i = first; i < last; ++i) {
        SegNode& node = nodes[i - first];
        node.alts.clear();
        AddAlternatives(i, chars, node);
    }
}

void Segmentor::ReleaseHugeSearch() {
    if (_charInfo.size() <= kKeptChars) return;
    Release(_charInfo);
    Release(_userMatches);
    Release(_userMasks);
    Release(_traceTags);
    Release(_tracePrevs);
    Release(_stageSizes);
}

void Segmentor::ReleaseHugeScratch() {
    ReleaseHugeSearch();
    if (_chars.size() <= kKeptChars) return;
    Release(_chars);
    Release(_pathTags);
}

// An occurrence of a user word takes B, M..., E (S for one character); the
// characters next to it must end or start a word of their own.
void Segmentor::MarkUserWords(const std::vector<std::string>& chars) {
    _userWords->FindMatches(chars, _userMatches);
    _userMasks.assign(chars.size(), 0);
    for (const UserWordTrie::Match& match : _userMatches) {
        const size_t last = match.begin + match.length - 1;
        for (size_t k = match.begin; k <= last; ++k) _userMasks[k] = kInUserWord | kM;
        _userMasks[match.begin] = kInUserWord | (match.length == 1 ? kS : kB);
        if (match.length > 1) _userMasks[last] = kInUserWord | kE;
    }
    for (const UserWordTrie::Match& match : _userMatches) {
        const size_t after = match.begin + match.length;
        int* before = match.begin > 0 ? &_userMasks[match.begin - 1] : nullptr;
        if (before && !(*before & kInUserWord)) *before = (*before ? *before : kAll) & (kE | kS);
        if (after < chars.size() && !(_userMasks[after] & kInUserWord)) {
            _userMasks[after] = (_userMasks[after] ? _userMasks[after] : kAll) & (kB | kS);
        }
    }
}

// The class and the four tag tokens of a character, worked out once per character.
const Segmentor::CharInfo& Segmentor::InfoOf(const std::string& ch) {
    const int slot = CharacterSlot(ch);
    CharInfo* info = &_uncached;
    if (slot >= 0) {
        if (_charCache.empty()) _charCache.assign(kCharacterSlots, CharInfo());
        info = &_charCache[static_cast<size_t>(slot)];
        if (info->ready) return *info;
    }
    static const char* const kSuffixes[4] = {"/B", "/E", "/M", "/S"};
    const std::string stem = TokenOf(_charType, ch);
    for (int t = 0; t < 4; ++t) {
        _token.assign(stem);
        _token += kSuffixes[t];
        info->words[t] = _segScore->GetWordIndex(_token);
    }
    info->charClass = _charType->GetCharType(ch);
    info->parenthesis = IsParenthesis(ch);
    info->latinJoiner = IsLatinJoiner(ch);
    info->ready = slot >= 0;
    return *info;
}

void Segmentor::AddAlternatives(size_t i, const std::vector<std::string>& chars, SegNode& node) {
    const CharInfo& info = *_charInfo[i];
    int allowed = kAll;
    if (info.parenthesis) {
        allowed = kS;
    } else if (i == 0) {
        allowed = kB | kS;
    } else if (i + 1 == chars.size()) {
        allowed = kE | kS;
    } else {
        int p = _charInfo[i - 1]->charClass;
        int c = info.charClass;
        int q = _charInfo[i + 1]->charClass;
        if (p == kClassDigit && c == kClassDigit) {
            allowed = q == kClassDigit ? kM : (kE | kM);
        } else if (p == kClassLatin && q == kClassLatin && (c == kClassLatin || info.latinJoiner)) {
            allowed = kM;
        }
    }
    if (_userWords) allowed = RestrictTags(allowed, _userMasks[i]);
    const int tags[4] = {_tagB, _tagE, _tagM, _tagS};
    const int masks[4] = {kB, kE, kM, kS};
    for (int t = 0; t < 4; ++t) {
        if (allowed & masks[t]) node.alts.push_back(SegAlt{info.words[t], tags[t], MeScore(i, tags[t])});
    }
}

// .at reports a tag outside the model, as the lookup of a tag's score always has.
double Segmentor::MeScore(size_t i, int tag) const {
    const bool known = tag >= 0 && tag < _tagCount;
    const size_t at = (i - _meFirst) * static_cast<size_t>(_tagCount) + static_cast<size_t>(tag);
    return _meScores.at(known ? at : _meScores.size());
}

}  // namespace tarnel::detail

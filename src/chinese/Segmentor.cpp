#include "chinese/Segmentor.h"

#include <algorithm>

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

// The model holds all four tags (its load checks them).
Segmentor::Segmentor(SegScore& segScore, double alpha)
    : _tagB(segScore.Model().Tags().b),
      _tagE(segScore.Model().Tags().e),
      _tagM(segScore.Model().Tags().m),
      _tagS(segScore.Model().Tags().s),
      _tagCount(segScore.Model().GetTagCount()),
      _alpha(alpha),
      _charType(&segScore.Model().Classes()),
      _segScore(&segScore) {
    FillStepTable();
}

Segmentor::Segmentor(FastSegScore& fastScore)
    : _tagB(FastSegFeatures::kB),
      _tagE(FastSegFeatures::kE),
      _tagM(FastSegFeatures::kM),
      _tagS(FastSegFeatures::kS),
      _tagCount(FastSegFeatures::kTags),
      _alpha(0.0),
      _charType(&fastScore.Model().Classes()),
      _segScore(nullptr),
      _fastScore(&fastScore) {}

void Segmentor::SetUserDictionary(const UserWordTrie* words) {
    _userWords = words != nullptr && !words->Empty() ? words : nullptr;
}

void Segmentor::SetDeletedWords(const UserWordTrie* words) {
    _deletedWords = words != nullptr && !words->Empty() ? words : nullptr;
}

void Segmentor::SetRules(bool web, const std::vector<std::string>* standIns) {
    _rules = web;
    _standIns = standIns;
}

void Segmentor::SetAbbreviations(const AbbreviationSet* abbreviations) { _abbreviations = abbreviations; }

void Segmentor::SetLikelyWords(const Lexicon* words) { _likely = words != nullptr && !words->Empty() ? words : nullptr; }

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
    MarkFixedWords(chars);
    if (_segScore) _segScore->NoteSentence(chars);
    if (_likely) _likelyWords.MarkSentence(chars, *_likely, _segScore->Marks());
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
    Release(_traceSlots);
    Release(_tracePrevs);
    Release(_stageSizes);
    Release(_fastAllowed);
}

void Segmentor::ReleaseHugeScratch() {
    ReleaseHugeSearch();
    if (_chars.size() <= kKeptChars) return;
    Release(_chars);
    Release(_pathTags);
    Release(_ruleFound);
    Release(_ruleMatches);
    Release(_stops);
    _likelyWords.Release();
}

// An occurrence of a user word, a whole rule span or a Latin full stop takes
// B, M..., E (S for one character); the characters next to it must end or
// start a word of their own. Inside the other rule spans no word ends.
void Segmentor::MarkFixedWords(const std::vector<std::string>& chars) {
    _userMatches.clear();
    _ruleMatches.clear();
    if (_userWords) _userWords->FindMatches(chars, _userMatches);
    if (_rules) {
        _textRules.Find(chars, _standIns, _ruleFound);
        KeepRulesOutsideUserWords();
    }
    FindStops(chars);
    _fixed = !_userMatches.empty() || !_ruleMatches.empty() || !_stops.empty();
    if (!_fixed) return;
    _userMasks.assign(chars.size(), 0);
    for (const UserWordTrie::Match& match : _userMatches) MarkWhole(match.begin, match.length);
    for (size_t stop : _stops) MarkWhole(stop, 1);
    for (const TextRules::Match& match : _ruleMatches) {
        if (match.whole) {
            MarkWhole(match.begin, match.length);
        } else {
            MarkUnbroken(match.begin, match.length);
        }
    }
    for (const UserWordTrie::Match& match : _userMatches) MarkNeighbours(match.begin, match.length, chars.size());
    for (const TextRules::Match& match : _ruleMatches) {
        if (match.whole) MarkNeighbours(match.begin, match.length, chars.size());
    }
    for (size_t stop : _stops) MarkNeighbours(stop, 1, chars.size());
}

void Segmentor::FindStops(const std::vector<std::string>& chars) {
    FindLatinStops(chars, _abbreviations, _stops);
    if (_stops.empty() || (_userMatches.empty() && _ruleMatches.empty())) return;
    size_t u = 0;
    size_t r = 0;
    size_t kept = 0;
    for (size_t stop : _stops) {
        while (u < _userMatches.size() && _userMatches[u].begin + _userMatches[u].length <= stop) ++u;
        while (r < _ruleMatches.size() && _ruleMatches[r].begin + _ruleMatches[r].length <= stop) ++r;
        const bool inUserWord = u < _userMatches.size() && _userMatches[u].begin <= stop;
        const bool inRule = r < _ruleMatches.size() && _ruleMatches[r].begin <= stop;
        if (!inUserWord && !inRule) _stops[kept++] = stop;
    }
    _stops.resize(kept);
}

void Segmentor::KeepRulesOutsideUserWords() {
    size_t u = 0;
    for (const TextRules::Match& rule : _ruleFound) {
        while (u < _userMatches.size() && _userMatches[u].begin + _userMatches[u].length <= rule.begin) ++u;
        const bool overlaps = u < _userMatches.size() && _userMatches[u].begin < rule.begin + rule.length;
        if (!overlaps) _ruleMatches.push_back(rule);
    }
}

void Segmentor::MarkWhole(size_t begin, size_t length) {
    const size_t last = begin + length - 1;
    for (size_t k = begin; k <= last; ++k) _userMasks[k] = kInUserWord | kM;
    _userMasks[begin] = kInUserWord | (length == 1 ? kS : kB);
    if (length > 1) _userMasks[last] = kInUserWord | kE;
}

void Segmentor::MarkUnbroken(size_t begin, size_t length) {
    if (length < 2) return;
    const size_t last = begin + length - 1;
    for (size_t k = begin; k <= last; ++k) _userMasks[k] = kInUserWord | kM;
    _userMasks[begin] |= kB;
    _userMasks[last] |= kE;
}

void Segmentor::MarkNeighbours(size_t begin, size_t length, size_t count) {
    const size_t after = begin + length;
    int* before = begin > 0 ? &_userMasks[begin - 1] : nullptr;
    if (before && !(*before & kInUserWord)) *before = (*before ? *before : kAll) & (kE | kS);
    if (after < count && !(_userMasks[after] & kInUserWord)) {
        _userMasks[after] = (_userMasks[after] ? _userMasks[after] : kAll) & (kB | kS);
    }
}

void Segmentor::NoteRuleWords(size_t begin) {
    _ruleWords.clear();
    TextRules::ForEachByteSpan(_chars, _ruleMatches, begin, [&](const TextRules::Match& match, size_t start, size_t end) {
        _ruleWords.push_back(RuleWord{start, end, match.tag});
    });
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
        info->words[t] = _segScore ? _segScore->Model().GetWordIndex(_token) : -1;
    }
    info->charClass = _charType->GetCharType(ch);
    info->parenthesis = IsParenthesis(ch);
    info->latinJoiner = IsLatinJoiner(ch);
    info->ready = slot >= 0;
    return *info;
}

int Segmentor::AllowedTags(size_t i, size_t n) {
    const CharInfo& info = *_charInfo[i];
    int allowed = kAll;
    if (info.parenthesis) {
        allowed = kS;
    } else if (i == 0) {
        allowed = kB | kS;
    } else if (i + 1 == n) {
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
    if (_fixed) allowed = RestrictTags(allowed, _userMasks[i]);
    if (_avoiding) {
        if ((allowed & _avoidMasks[i]) == 0) _noPath = true;
        allowed &= _avoidMasks[i];
    }
    return allowed;
}

void Segmentor::AddAlternatives(size_t i, const std::vector<std::string>& chars, SegNode& node) {
    const CharInfo& info = *_charInfo[i];
    const int allowed = AllowedTags(i, chars.size());
    const int tags[4] = {_tagB, _tagE, _tagM, _tagS};
    const int masks[4] = {kB, kE, kM, kS};
    const bool pulled = _likely != nullptr && _likelyWords.Any();
    for (int t = 0; t < 4; ++t) {
        if (!(allowed & masks[t])) continue;
        double score = MeScore(i, tags[t]);
        if (pulled) score += _likelyWords.At(i, static_cast<size_t>(t));
        node.alts.push_back(SegAlt{info.words[t], tags[t], t, score});
    }
}

// The paths that do not give a word whole are those where a word crosses
// its first or its last character's outer edge, or one ends inside it:
// each a limit on the tags of one character. Every round narrows a limit
// or keeps a word that no path avoids (inside a number, or under a user
// word), so the rounds end.
void Segmentor::AvoidDeletedWords() {
    _avoidMasks.assign(_chars.size(), kAll);
    _deletedKept.clear();
    for (size_t round = 0; FindDeletedWords(); ++round) {
        if (round >= kChosenRounds && LimitEvery()) continue;
        if (!LimitBest(_deletedFound.front())) _deletedKept.push_back(_deletedFound.front());
    }
    if (_chars.size() > kKeptChars) {
        Release(_avoidMasks);
        Release(_avoidSpans);
        Release(_charStarts);
        Release(_deletedFound);
        Release(_deletedKept);
    }
}

bool Segmentor::LimitBest(const UserWordTrie::Match& word) {
    const size_t last = word.begin + word.length - 1;
    // No word goes on across a character that ends every word.
    std::vector<Limit> limits;
    if (word.begin > 0 && !EndsWord(_chars[word.begin - 1])) limits.push_back(Limit{word.begin, kM | kE});
    if (last + 1 < _chars.size() && !EndsWord(_chars[last + 1])) limits.push_back(Limit{last, kB | kM});
    for (size_t k = word.begin; k < last; ++k) limits.push_back(Limit{k, kE | kS});
    std::vector<int> bestTags = _pathTags;
    const Limit* chosen = nullptr;
    double bestScore = 0.0;
    for (const Limit& limit : limits) {
        double score = 0.0;
        if (!SearchLimited(&limit, &limit + 1, score)) continue;
        if (!chosen || score > bestScore) {
            chosen = &limit;
            bestScore = score;
            bestTags = _pathTags;
        }
    }
    _pathTags = bestTags;
    if (!chosen) return false;
    _avoidMasks[chosen->at] &= chosen->mask;
    return true;
}

// Past a few rounds of choosing, one search a round splits every deleted
// word of the path after its first character, so that a long line full of
// them costs a few searches, not one per word.
bool Segmentor::LimitEvery() {
    std::vector<Limit> limits;
    for (const UserWordTrie::Match& word : _deletedFound) {
        if (word.length > 1) limits.push_back(Limit{word.begin, kE | kS});
    }
    const std::vector<int> kept = _pathTags;
    double score = 0.0;
    if (!SearchLimited(limits.data(), limits.data() + limits.size(), score)) {
        _pathTags = kept;
        return false;
    }
    for (const Limit& limit : limits) _avoidMasks[limit.at] &= limit.mask;
    return true;
}

bool Segmentor::FindDeletedWords() {
    _deletedFound.clear();
    _charStarts.clear();
    std::string text;
    for (const std::string& ch : _chars) {
        _charStarts.push_back(text.size());
        text += ch;
    }
    _charStarts.push_back(text.size());
    _avoidSpans.clear();
    SpanTagged(0, _pathTags, _avoidSpans);
    for (const Span& span : _avoidSpans) {
        if (_deletedWords->Find(text.substr(span.begin, span.end - span.begin)) == nullptr) continue;
        const auto first = std::lower_bound(_charStarts.begin(), _charStarts.end(), span.begin);
        const auto last = std::lower_bound(_charStarts.begin(), _charStarts.end(), span.end);
        // A word cut inside a character by a separator byte is left as it is.
        if (*first != span.begin || last == _charStarts.end() || *last != span.end) continue;
        const UserWordTrie::Match word{static_cast<size_t>(first - _charStarts.begin()),
                                       static_cast<size_t>(last - first)};
        const auto same = [&](const UserWordTrie::Match& kept) {
            return kept.begin == word.begin && kept.length == word.length;
        };
        if (std::none_of(_deletedKept.begin(), _deletedKept.end(), same)) _deletedFound.push_back(word);
    }
    return !_deletedFound.empty();
}

bool Segmentor::SearchLimited(const Limit* first, const Limit* last, double& score) {
    const std::vector<int> kept = _avoidMasks;
    bool narrower = false;
    for (const Limit* limit = first; limit != last; ++limit) {
        int& mask = _avoidMasks[limit->at];
        narrower = narrower || (mask & limit->mask) != mask;
        mask &= limit->mask;
    }
    bool found = false;
    if (narrower) {
        _avoiding = true;
        _noPath = false;
        found = BestTags(_chars) && !_noPath;
        _avoiding = false;
    }
    _avoidMasks = kept;
    score = _bestScore;
    return found;
}

// .at reports a tag outside the model, as the lookup of a tag's score always has.
double Segmentor::MeScore(size_t i, int tag) const {
    const bool known = tag >= 0 && tag < _tagCount;
    const size_t at = (i - _meFirst) * static_cast<size_t>(_tagCount) + static_cast<size_t>(tag);
    return _meScores.at(known ? at : _meScores.size());
}

// The linear-chain model takes the same masks in its own tag order.
bool Segmentor::BestFastTags(const std::vector<std::string>& chars) {
    NoteSentence(chars);
    _fastAllowed.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const int allowed = AllowedTags(i, chars.size());
        _fastAllowed[i] = static_cast<uint8_t>(((allowed & kB) ? 1 << FastSegFeatures::kB : 0) |
                                               ((allowed & kM) ? 1 << FastSegFeatures::kM : 0) |
                                               ((allowed & kE) ? 1 << FastSegFeatures::kE : 0) |
                                               ((allowed & kS) ? 1 << FastSegFeatures::kS : 0));
    }
    int64_t score = 0;
    const bool found = _fastScore->BestTags(chars, _fastAllowed.data(), _pathTags, score);
    _bestScore = static_cast<double>(score);
    ReleaseHugeSearch();
    return found;
}

}  // namespace tarnel::detail

#include "english/EngPosScore.h"

#include <cstring>

#include "english/EngText.h"

namespace tarnel::detail {

namespace {

const size_t kMaxAffix = 4;
// Words kept by a scorer's cache: the vocabulary of most texts fits. A slot
// costs a pointer until a word fills it.
const size_t kCachedWords = 32768;
// Templates 4 to 6, the pairs every model has.
const size_t kWindowPairs = 3;
// Templates 27 to 29, those that look the word up in the lexicon.
const EngPosScore::TemplateSet kLexiconLookups = 0x7u << 27;

// The words of a window of three or five around its middle one; the words
// two away are the sentence's ends in a window of three.
struct WindowWords {
    const std::string& w0;
    const std::string& w1;
    const std::string& w2;
    const std::string& before;
    const std::string& after;
};

WindowWords WordsOf(const std::deque<std::string>& window) {
    static const std::string kStart = "B_0";
    static const std::string kEnd = "E_0";
    const size_t middle = window.size() / 2;
    return WindowWords{window.at(middle - 1), window.at(middle), window.at(middle + 1),
                       middle >= 2 ? window[middle - 2] : kStart, middle + 2 < window.size() ? window[middle + 2] : kEnd};
}

// Starts the next text of texts as number + "/", reusing an existing entry.
std::string& NextText(EngPosScore::FeatureTexts& texts, size_t& used, const char* number, double value) {
    if (used == texts.size()) texts.emplace_back();
    std::pair<std::string, double>& entry = texts[used++];
    entry.first.assign(number);
    entry.first += '/';
    entry.second = value;
    return entry.first;
}

void AddWindowTexts(const std::string& w0, const std::string& w1, const std::string& w2,
                    EngPosScore::FeatureTexts& texts, size_t& used) {
    NextText(texts, used, "1", 1.0) += w0;
    NextText(texts, used, "2", 2.0) += w1;
    NextText(texts, used, "3", 1.0) += w2;
    NextText(texts, used, "4", 3.0).append(w0).append(1, '/').append(w1);
    NextText(texts, used, "5", 3.0).append(w1).append(1, '/').append(w2);
    NextText(texts, used, "6", 1.0).append(w0).append(1, '/').append(w2);
}

// Proper prefixes and suffixes of 1 to 4 bytes; a one-byte suffix needs
// more than two bytes, like the two-byte one.
void AddAffixTexts(const std::string& w1, EngPosScore::FeatureTexts& texts, size_t& used) {
    static const char* const kPrefixNumbers[] = {"7", "8", "9", "10"};
    static const char* const kSuffixNumbers[] = {"11", "12", "13", "14"};
    const size_t length = w1.size();
    for (size_t k = 1; k <= kMaxAffix; ++k) {
        if (length > k) NextText(texts, used, kPrefixNumbers[k - 1], 1.0).append(w1, 0, k);
    }
    for (size_t k = 1; k <= kMaxAffix; ++k) {
        if (length > k && length > 2) NextText(texts, used, kSuffixNumbers[k - 1], 1.0).append(w1, length - k, k);
    }
}

// Capitals X, small letters x, digits d, other bytes as they are; a run of
// one class counts once, so "Mid-1990s" is "Xx-dx".
void AppendShape(const std::string& word, std::string& text) {
    const size_t start = text.size();
    for (const char c : word) {
        char shape = c;
        if (c >= 'A' && c <= 'Z') {
            shape = 'X';
        } else if (c >= 'a' && c <= 'z') {
            shape = 'x';
        } else if (c >= '0' && c <= '9') {
            shape = 'd';
        }
        if (text.size() == start || text.back() != shape || (shape != 'X' && shape != 'x' && shape != 'd')) {
            text += shape;
        }
    }
}

void AddLowerText(const std::string& w1, EngPosScore::FeatureTexts& texts, size_t& used) {
    AppendLowered(w1, NextText(texts, used, "20", 1.0));
}

// The case of a word: l for no capital, C for a capital first, U for
// capitals only, M for another mix.
char CaseClass(const std::string& word) {
    size_t capitals = 0;
    size_t letters = 0;
    for (const char c : word) {
        if (IsAsciiUpper(c)) ++capitals;
        if (IsAsciiAlpha(c)) ++letters;
    }
    if (capitals == 0) return 'l';
    if (capitals == letters && letters > 1) return 'U';
    return capitals == 1 && IsAsciiUpper(word[0]) ? 'C' : 'M';
}

// The word's WordNet classes (27), other corpora's tags (28), "-" for a
// word the lexicon lacks, and the classes with the word's case (29): a
// capitalised word the lexicon knows as a noun is often a common noun that
// starts a line or a title, one it lacks a name.
void AddLexiconTexts(const std::string& w1, const EngLexicon& lexicon, EngPosScore::TemplateSet extra,
                     EngPosScore::FeatureTexts& texts, size_t& used) {
    std::string lowered;
    AppendLowered(w1, lowered);
    const EngLexicon::Entry* entry = lexicon.Find(lowered);
    static const std::string kNone = "-";
    const std::string& classes = entry ? entry->classes : kNone;
    if ((extra >> 27 & 1) != 0) NextText(texts, used, "27", 1.0) += classes;
    if ((extra >> 28 & 1) != 0) NextText(texts, used, "28", 1.0) += entry ? entry->tags : kNone;
    if ((extra >> 29 & 1) != 0) NextText(texts, used, "29", 1.0).append(classes).append(1, '/') += CaseClass(w1);
}

// Whether the word looks like a web or e-mail address: it holds @ or ://,
// starts with www. or ends with a common top-level domain.
bool LooksLikeAddress(const std::string& word) {
    static const char* const kEnds[] = {".com", ".org", ".net", ".edu", ".gov"};
    if (word.find('@') != std::string::npos || word.find("://") != std::string::npos) return true;
    if (word.compare(0, 4, "www.") == 0) return true;
    for (const char* end : kEnds) {
        const size_t n = std::strlen(end);
        if (word.size() > n && word.compare(word.size() - n, n, end) == 0) return true;
    }
    return false;
}

void AddFlagText(const std::string& w1, const char* number, const char* bytes, EngPosScore::FeatureTexts& texts,
                 size_t& used) {
    NextText(texts, used, number, 1.0) += w1.find_first_of(bytes) == std::string::npos ? '0' : '1';
}

}  // namespace

EngPosScore::EngPosScore(const EngPosModel& model) : _model(model), _words(kCachedWords) {}

EngPosScore::~EngPosScore() = default;

const WordFeatures& EngPosScore::CachedWord(const std::string& word) {
    return _words.Get(word, [this](const std::string& w, WordFeatures& info) { FillWordFeatures(w, info); });
}

bool EngPosScore::GetPossiblePos(const std::string& word, std::vector<int>& tags) {
    const WordFeatures& info = CachedWord(word);
    tags = info.candidates;
    return info.listed;
}

void EngPosScore::BuildFeatureTexts(const std::deque<std::string>& window, FeatureTexts& texts, TemplateSet extra,
                                    const EngLexicon* lexicon) {
    const WindowWords words = WordsOf(window);
    const std::string& w0 = words.w0;
    const std::string& w1 = words.w1;
    const std::string& w2 = words.w2;
    size_t used = 0;
    AddWindowTexts(w0, w1, w2, texts, used);
    AddAffixTexts(w1, texts, used);
    AddFlagText(w1, "15", "0123456789", texts, used);
    AddFlagText(w1, "16", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", texts, used);
    AddFlagText(w1, "17", "-", texts, used);
    if (extra == 0) {
        texts.resize(used);
        return;
    }
    // The words two before and two after, the lower-cased word, its shape,
    // 5-byte affixes, the outer word pairs and the neighbours' shapes.
    const std::string& before = words.before;
    const std::string& after = words.after;
    auto has = [extra](int number) { return (extra >> number & 1) != 0; };
    if (has(18)) NextText(texts, used, "18", 1.0) += before;
    if (has(19)) NextText(texts, used, "19", 1.0) += after;
    if (has(20)) AddLowerText(w1, texts, used);
    if (has(21)) AppendShape(w1, NextText(texts, used, "21", 1.0));
    const size_t length = w1.size();
    if (has(22) && length > kMaxAffix + 1) NextText(texts, used, "22", 1.0).append(w1, 0, kMaxAffix + 1);
    if (has(23) && length > kMaxAffix + 1) {
        NextText(texts, used, "23", 1.0).append(w1, length - kMaxAffix - 1, kMaxAffix + 1);
    }
    if (has(24)) NextText(texts, used, "24", 1.0).append(w2).append(1, '/').append(after);
    if (has(25)) NextText(texts, used, "25", 1.0).append(before).append(1, '/').append(w0);
    if (has(26)) {
        std::string& text = NextText(texts, used, "26", 1.0);
        AppendShape(w0, text);
        text += '/';
        AppendShape(w2, text);
    }
    if (lexicon != nullptr && (extra & kLexiconLookups) != 0) AddLexiconTexts(w1, *lexicon, extra, texts, used);
    if (has(30)) NextText(texts, used, "30", 1.0) += LooksLikeAddress(w1) ? '1' : '0';
    texts.resize(used);
}

std::string EngPosScore::PrevTagFeature(const std::string& prevTagName) { return "0/" + prevTagName; }

// The known features of BuildFeatureTexts in its order: the word templates
// from the cache, the pair templates looked up, all at once.
void EngPosScore::GenerateFeatures(const std::deque<std::string>& window,
                                   std::vector<std::pair<int, double>>& features) {
    typedef WordFeatures::Feature Feature;
    const WindowWords words = WordsOf(window);
    const bool shapes = (_model.Extra() >> 26 & 1) != 0;
    _shapes.clear();
    const WordFeatures& first = CachedWord(words.w0);
    const Feature f1 = first.before;
    if (shapes) _shapes.append(first.head).append(1, '/');
    const WordFeatures& third = CachedWord(words.w2);
    const Feature f3 = third.after;
    if (shapes) _shapes.append(third.head);
    const Feature f18 = CachedWord(words.before).twoBefore;
    const Feature f19 = CachedWord(words.after).twoAfter;
    BuildPairTexts(words.w0, words.w1, words.w2, words.before, words.after, _shapes);
    _pairs.LookUp(_model.Tags().Model());
    const WordFeatures& second = CachedWord(words.w1);

    features.clear();
    features.reserve(5 + _pairs.Size() + second.own.size() + second.ownExtra.size() + second.ownTail.size());
    auto add = [&features](const Feature& f) {
        if (f.first != -1) features.push_back(f);
    };
    add(f1);
    add(second.middle);
    add(f3);
    for (size_t p = 0; p < kWindowPairs; ++p) add(_pairs.Feature(p));
    features.insert(features.end(), second.own.begin(), second.own.end());
    add(f18);
    add(f19);
    features.insert(features.end(), second.ownExtra.begin(), second.ownExtra.end());
    for (size_t p = kWindowPairs; p < _pairs.Size(); ++p) add(_pairs.Feature(p));
    features.insert(features.end(), second.ownTail.begin(), second.ownTail.end());
    _model.Tags().Model().PrefetchWeights(features.data(), features.size());
}

void EngPosScore::BuildPairTexts(const std::string& w0, const std::string& w1, const std::string& w2,
                                 const std::string& before, const std::string& after, const std::string& shapes) {
    _pairs.Clear();
    _pairs.Add("4/", w0, '/', w1, 3.0);
    _pairs.Add("5/", w1, '/', w2, 3.0);
    _pairs.Add("6/", w0, '/', w2, 1.0);
    const auto has = [extra = _model.Extra()](int number) { return (extra >> number & 1) != 0; };
    static const std::string kNone;
    if (has(24)) _pairs.Add("24/", w2, '/', after, 1.0);
    if (has(25)) _pairs.Add("25/", before, '/', w0, 1.0);
    if (has(26)) _pairs.Add("26/", shapes, '\0', kNone, 1.0);
}

// The templates of the word alone come out of BuildFeatureTexts for a
// window of that word only, so the texts are the very same; the lexicon
// templates and 30, after the pairs, make the tail run.
void EngPosScore::FillWordFeatures(const std::string& word, WordFeatures& info) {
    static const WordFeatures::Numbers kNumbers = {1, 2, 3, 18, 19, 7, 17, 20, 23, 27, 30, 0, -1};
    _alone.resize(5);
    for (std::string& copy : _alone) copy = word;
    BuildFeatureTexts(_alone, _texts, _model.Extra(), _model.Lexicon());
    _model.Tags().Model().GetFeatureIds(_texts, _ids, _hashes);
    info.Assign(kNumbers, _texts, _ids);
    info.head.clear();
    if ((_model.Extra() >> 26 & 1) != 0) AppendShape(word, info.head);
    const std::vector<int>* found = _model.Tags().WordRows().Find(word);
    info.listed = found != nullptr;
    if (info.listed) {
        info.candidates = *found;
    } else {
        info.candidates.clear();
    }
}

void EngPosScore::StaticSums(const std::vector<std::pair<int, double>>& features, std::vector<double>& sums) const {
    _model.Tags().StaticSums(features, sums);
}

void EngPosScore::PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature,
                            std::vector<double>& sums) const {
    _model.Tags().PrevTagSums(staticSums, prevTagFeature, sums);
}

const std::string& EngPosScore::GetPos(int tagId) const { return _model.Tags().GetPos(tagId); }

int EngPosScore::GetPosSize() const { return _model.Tags().GetPosSize(); }

}  // namespace tarnel::detail

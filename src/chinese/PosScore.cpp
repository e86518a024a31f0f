#include "chinese/PosScore.h"

#include <algorithm>

#include "chinese/ChineseText.h"

namespace tarnel::detail {

namespace {

const int kTemplateCount = 12;
// Words kept by a scorer's cache: the vocabulary of most texts fits. A slot
// costs a pointer until a word fills it.
const size_t kCachedWords = 32768;
// Templates 4 to 6, the pairs every model has.
const size_t kWindowPairs = 3;

// Starts the next text as number, reusing the string left there by an
// earlier call.
std::string& NextText(PosScore::FeatureTexts& texts, size_t& used, const char* number) {
    if (used == texts.size()) texts.emplace_back();
    std::pair<std::string, double>& entry = texts[used++];
    entry.first.assign(number);
    entry.second = 1.0;
    return entry.first;
}

// The first and last characters of a word, as SplitCharacters cuts them, and
// their count: all that the feature texts take from its characters.
struct WordEnds {
    std::string first;
    std::string last;
    size_t count = 0;
};

WordEnds EndsOf(const std::string& word) {
    WordEnds ends;
    for (size_t pos = 0; pos < word.size(); ++ends.count) {
        const size_t width = CharacterWidth(word, pos, word.size());
        if (ends.count == 0) ends.first.assign(word, pos, width);
        ends.last.assign(word, pos, width);
        pos += width;
    }
    return ends;
}

const char* const kNoLexiconTag = "-";

// The pair templates whose texts the places of their words can rule out,
// numbered by their place in PairPrefixes (a word's places: PairWords).
const size_t kPair4 = 0;
const size_t kPair5 = 1;
const size_t kPair6 = 2;
const size_t kPair15 = 3;
const size_t kPair16 = 4;
const size_t kPair19 = 5;

// A word's tag in the lexicon or in a user's likely words (user, which wins
// with a tag; nullptr for none): "-" for a word both lack, "?" for one
// without tag.
std::string LexiconTag(const Lexicon* lexicon, const Lexicon* user, const std::string& word) {
    const Lexicon::Entry entry = lexicon->Find(word);
    if (user != nullptr) {
        const Lexicon::Entry likely = user->Find(word);
        if (likely.word && likely.tag >= 0) return user->Tags()[static_cast<size_t>(likely.tag)];
        if (likely.word && !entry.word) return "?";
    }
    if (!entry.word) return kNoLexiconTag;
    return entry.tag < 0 ? "?" : lexicon->Tags()[static_cast<size_t>(entry.tag)];
}

// Templates 23 to 28: what an unknown word's characters tell of it.
void AddShapeTexts(const CharType* charType, const std::string& word, PosScore::FeatureTexts& texts, size_t& used,
                   PosScore::TemplateSet extra, const Lexicon* lexicon, const Lexicon* user) {
    auto has = [extra](int number) { return (extra >> number & 1) != 0; };
    // Where each character starts, and the end.
    std::vector<size_t> starts;
    for (size_t pos = 0; pos < word.size(); pos += CharacterWidth(word, pos, word.size())) starts.push_back(pos);
    const size_t count = starts.size();
    starts.push_back(word.size());
    const auto piece = [&word, &starts](size_t from, size_t to) { return word.substr(starts[from], starts[to] - starts[from]); };
    if (count >= 3) {
        if (has(23)) NextText(texts, used, "23/").append(word, 0, starts[2]);
        if (has(24)) NextText(texts, used, "24/").append(word, starts[count - 2], std::string::npos);
    }
    if (has(25)) {
        std::string& text = NextText(texts, used, "25/");
        for (size_t i = 0; i < std::min<size_t>(count, 4); ++i) AppendCode(text, charType->GetCNameType(piece(i, i + 1)));
        text += static_cast<char>('0' + std::min<size_t>(count, 6));
    }
    if (has(26)) {
        size_t foreign = 0;
        for (size_t i = 0; i < count; ++i) foreign += charType->GetFNameType(piece(i, i + 1)) != 0;
        std::string& text = NextText(texts, used, "26/");
        text += foreign == 0 ? 'N' : foreign == count ? 'A' : 'S';
        text += static_cast<char>('0' + std::min<size_t>(count, 6));
    }
    if (lexicon == nullptr || count < 3) return;
    // The longest lexicon words that end and begin the word, shorter than it.
    const auto addLongest = [&](const char* number, size_t from, size_t to) {
        const std::string tag = LexiconTag(lexicon, user, piece(from, to));
        if (tag == kNoLexiconTag) return false;
        NextText(texts, used, number).append(tag).append("/") += static_cast<char>('0' + std::min<size_t>(to - from, 6));
        return true;
    };
    if (has(27)) {
        for (size_t from = 1; from + 2 <= count; ++from) {
            if (addLongest("27/", from, count)) break;
        }
    }
    if (has(28)) {
        for (size_t to = count - 1; to >= 2; --to) {
            if (addLongest("28/", 0, to)) break;
        }
    }
}

void AddExtraTexts(const CharType* charType, const std::deque<std::string>& window, const std::string& first,
                   const std::string& last, size_t length, PosScore::FeatureTexts& texts, PosScore::TemplateSet extra,
                   const Lexicon* lexicon, const Lexicon* user) {
    static const std::string kStart = "B_0";
    static const std::string kEnd = "E_0";
    auto has = [extra](int number) { return (extra >> number & 1) != 0; };
    const size_t middle = window.size() / 2;
    const std::string& w0 = window[middle - 1];
    const std::string& w2 = window[middle + 1];
    size_t used = kTemplateCount;
    if (has(13)) NextText(texts, used, "13/") += middle >= 2 ? window[middle - 2] : kStart;
    if (has(14)) NextText(texts, used, "14/") += middle + 2 < window.size() ? window[middle + 2] : kEnd;
    if (has(15)) {
        std::string& text = NextText(texts, used, "15/").append(w0);
        if (!first.empty()) text.append("/").append(first);
    }
    if (has(16)) NextText(texts, used, "16/").append(last).append("/").append(w2);
    if (has(17)) NextText(texts, used, "17/") += static_cast<char>('0' + std::min<size_t>(length, 6));
    if (has(18)) {
        std::string& text = NextText(texts, used, "18/");
        AppendCode(text, charType->GetCharType(first));
        text += ',';
        AppendCode(text, charType->GetCharType(last));
    }
    if (has(19)) NextText(texts, used, "19/").append(w0).append("/").append(w2);
    if (lexicon != nullptr) {
        const std::string tag = LexiconTag(lexicon, user, window[middle]);
        if (has(20) && tag != kNoLexiconTag) NextText(texts, used, "20/") += tag;
        if (has(21) && tag != kNoLexiconTag) NextText(texts, used, "21/").append(tag).append("/").append(last);
        if (has(22)) {
            NextText(texts, used, "22/").append(LexiconTag(lexicon, user, w0)).append("/").append(LexiconTag(lexicon, user, w2));
        }
    }
    if ((extra & PosScore::kShapeTemplates) != 0) AddShapeTexts(charType, window[middle], texts, used, extra, lexicon, user);
    texts.resize(used);
}

}  // namespace

PosScore::PosScore(const PosModel& model) : _model(model), _words(kCachedWords) {}

PosScore::~PosScore() = default;

int PosScore::SplitWord(const std::string& word, std::vector<std::string>& pieces) {
    SplitCharacters(word, pieces);
    return static_cast<int>(pieces.size());
}

void PosScore::BuildFeatureTexts(const CharType* charType, const std::deque<std::string>& window, FeatureTexts& texts,
                                 TemplateSet extra, const Lexicon* lexicon, const Lexicon* user) {
    static const char* const kPrefixes[kTemplateCount] = {"1/", "2/", "3/", "4/",  "5/",  "6/",
                                                          "7/", "8/", "9/", "10/", "11/", "12/"};
    static const double kValues[kTemplateCount] = {1.0, 2.0, 1.0, 3.0, 3.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    const size_t middle = window.size() / 2;
    const std::string& w0 = window.at(middle - 1);
    const std::string& w1 = window.at(middle);
    const std::string& w2 = window.at(middle + 1);
    const WordEnds ends = EndsOf(w1);
    const std::string& first = ends.first;
    const std::string& last = ends.last;
    const char* const shape = ends.count == 1 ? "S/" : "M/";

    // Reusing the strings of a warm vector keeps this free of allocation;
    // the extra texts, if any, follow.
    if (texts.size() < kTemplateCount) texts.resize(kTemplateCount);
    for (int i = 0; i < kTemplateCount; ++i) {
        texts[i].first.assign(kPrefixes[i]);
        texts[i].second = kValues[i];
        if (i >= 6) texts[i].first += shape;
    }
    texts[0].first += w0;
    texts[1].first += w1;
    texts[2].first += w2;
    texts[3].first.append(w0).append("/").append(w1);
    texts[4].first.append(w1).append("/").append(w2);
    texts[5].first.append(w0).append("/").append(w1);
    texts[6].first += first;
    texts[7].first += last;
    AppendCode(texts[8].first, charType->GetPuncType(first));
    AppendCode(texts[9].first, charType->GetPuncType(last));
    AppendCode(texts[10].first, charType->GetCharType(first));
    AppendCode(texts[11].first, charType->GetCharType(last));
    if (extra == 0) {
        texts.resize(kTemplateCount);
    } else {
        AddExtraTexts(charType, window, first, last, ends.count, texts, extra, lexicon, user);
    }
}

std::string PosScore::PrevTagFeature(bool atSentenceStart, const std::string& prevTagName) {
    return atSentenceStart ? std::string("0/B_0") : "0/" + prevTagName;
}

// The known features of BuildFeatureTexts in its order: the word templates
// from the cache, the pair templates looked up, all at once.
void PosScore::GenerateFeatures(const std::deque<std::string>& window, FeatureList& features) {
    typedef WordFeatures::Feature Feature;
    static const std::string kStart = "B_0";
    static const std::string kEnd = "E_0";
    const size_t middle = window.size() / 2;
    const std::string& w0 = window.at(middle - 1);
    const std::string& w1 = window.at(middle);
    const std::string& w2 = window.at(middle + 1);
    // Copies: a later Get may reuse the cache entry (the tags are short).
    const WordFeatures& before = CachedWord(w0);
    const Feature f1 = before.before;
    const std::string tag0 = before.lexiconTag;
    const uint32_t sides0 = before.pairSides;
    const WordFeatures& after = CachedWord(w2);
    const Feature f3 = after.after;
    const std::string tag2 = after.lexiconTag;
    const uint32_t sides2 = after.pairSides;
    const Feature f13 = CachedWord(middle >= 2 ? window[middle - 2] : kStart).twoBefore;
    const Feature f14 = CachedWord(middle + 2 < window.size() ? window[middle + 2] : kEnd).twoAfter;
    const WordFeatures& second = CachedWord(w1);
    const uint32_t sides[3] = {sides0, second.pairSides, sides2};
    BuildPairTexts(w0, w1, w2, second.head, second.tail, tag0, tag2, sides);
    _pairs.LookUp(_model.Tags().Model());

    features.clear();
    features.reserve(5 + _pairs.Size() + second.own.size() + second.ownExtra.size() + second.ownTail.size() +
                     second.ownShape.size());
    auto add = [&features](const Feature& f) {
        if (f.first != -1) features.push_back(f);
    };
    size_t pair = 0;
    auto addPairs = [&](size_t count) {
        for (const size_t end = std::min(pair + count, _pairs.Size()); pair < end; ++pair) add(_pairs.Feature(pair));
    };
    add(f1);
    add(second.middle);
    add(f3);
    addPairs(kWindowPairs);
    features.insert(features.end(), second.own.begin(), second.own.end());
    add(f13);
    add(f14);
    const TemplateSet extra = _model.Extra();
    addPairs(((extra >> 15 & 1) != 0) + ((extra >> 16 & 1) != 0));
    features.insert(features.end(), second.ownExtra.begin(), second.ownExtra.end());
    addPairs(1);
    features.insert(features.end(), second.ownTail.begin(), second.ownTail.end());
    addPairs(1);
    features.insert(features.end(), second.ownShape.begin(), second.ownShape.end());
    _model.Tags().Model().PrefetchWeights(features.data(), features.size());
}

void PosScore::BuildPairTexts(const std::string& w0, const std::string& w1, const std::string& w2,
                              const std::string& first, const std::string& last, const std::string& tag0,
                              const std::string& tag2, const uint32_t* sides) {
    // Whether the text of pair template k may name a feature, by the parts' places.
    const auto may = [sides](size_t k, size_t leftWord, size_t rightWord) {
        return (sides[leftWord] & PairWords::Left(k)) != 0 && (sides[rightWord] & PairWords::Right(k)) != 0;
    };
    const auto add = [this, &may](const auto& number, size_t k, size_t leftWord, size_t rightWord,
                                  const std::string& a, const std::string& b, double value) {
        if (may(k, leftWord, rightWord)) {
            _pairs.Add(number, a, '/', b, value);
        } else {
            _pairs.AddAbsent(value);
        }
    };
    _pairs.Clear();
    add("4/", kPair4, 0, 1, w0, w1, 3.0);
    add("5/", kPair5, 1, 2, w1, w2, 3.0);
    add("6/", kPair6, 0, 1, w0, w1, 1.0);
    const auto has = [extra = _model.Extra()](int number) { return (extra >> number & 1) != 0; };
    if (has(15)) {
        if (first.empty()) {
            _pairs.Add("15/", w0, '\0', first, 1.0);
        } else {
            add("15/", kPair15, 0, 1, w0, first, 1.0);
        }
    }
    if (has(16)) add("16/", kPair16, 1, 2, last, w2, 1.0);
    if (has(19)) add("19/", kPair19, 0, 2, w0, w2, 1.0);
    if (has(22)) _pairs.Add("22/", tag0, '/', tag2, 1.0);
}

// A word's places as PairWords gives them, but right of 15 by its first
// character and left of 16 by its last, as those templates join them.
uint32_t PosScore::PairSidesOf(const std::string& word, const std::string& head, const std::string& tail) const {
    const uint32_t byHead = PairWords::Right(kPair15);
    const uint32_t byTail = PairWords::Left(kPair16);
    return (_model.Pairs().PlacesOf(word) & ~(byHead | byTail)) | (_model.Pairs().PlacesOf(head) & byHead) |
           (_model.Pairs().PlacesOf(tail) & byTail);
}

// The templates of the word alone come out of BuildFeatureTexts for a
// window of that word only, so the texts are the very same.
void PosScore::FillWordFeatures(const std::string& word, WordFeatures& info) {
    static const WordFeatures::Numbers kNumbers = {1, 2, 3, 13, 14, 7, 12, 17, 18, 20, 21, 23, 28};
    _alone.resize(5);
    for (std::string& copy : _alone) copy = word;
    const Lexicon* lexicon = _model.OpenLexicon();
    BuildFeatureTexts(&_model.Classes(), _alone, _texts, _model.Extra(), lexicon, _userLexicon);
    _model.Tags().Model().GetFeatureIds(_texts, _ids, _hashes);
    info.Assign(kNumbers, _texts, _ids);
    const WordEnds ends = EndsOf(word);
    info.head = ends.first;
    info.tail = ends.last;
    info.lexiconTag = lexicon != nullptr ? LexiconTag(lexicon, _userLexicon, word) : kNoLexiconTag;
    info.pairSides = PairSidesOf(word, info.head, info.tail);
    // Worked out in scratch room: before its duplicates go, a long word's
    // list can be long, and the entry would keep that room.
    info.listed = FindPossiblePos(word, _possible);
    info.candidates = _possible;
}

const WordFeatures& PosScore::CachedWord(const std::string& word) {
    return _words.Get(word, [this](const std::string& w, WordFeatures& info) { FillWordFeatures(w, info); });
}

void PosScore::StaticSums(const FeatureList& features, std::vector<double>& sums) const {
    _model.Tags().StaticSums(features, sums);
}

void PosScore::PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature,
                         std::vector<double>& sums) const {
    _model.Tags().PrevTagSums(staticSums, prevTagFeature, sums);
}

const std::string& PosScore::GetPos(int tagId) const { return _model.Tags().GetPos(tagId); }

int PosScore::GetPosSize() const { return _model.Tags().GetPosSize(); }

}  // namespace tarnel::detail

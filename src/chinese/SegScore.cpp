#include "chinese/SegScore.h"

#include <algorithm>
#include <iostream>

#include "chinese/ChineseText.h"
#include "util/Diagnostics.h"

namespace Tarnel {

namespace {

const size_t kFeatureCount = 10;
const double kValues[kFeatureCount] = {1.0, 2.0, 1.0, 3.0, 3.0, 1.0, 1.0, 1.0, 1.0, 1.0};
// Templates 4 to 6 join two characters.
const size_t kFirstPair = 3;
const size_t kPairFeatures = 3;
// Characters whose lookups are overlapped.
const size_t kBlock = 64;
const double kUnknownTokenPenalty = 2.0;

const char* const kStartPad = "B_0";
const char* const kEndPad = "E_0";
const int kStartPadSlot = kCharacterSlots;
const int kEndPadSlot = kCharacterSlots + 1;

// Templates 7 to 10 hold one or three class codes; codes 0 to 9 are cached.
const int kFirstCodeTemplate = 7;
const int kCodeTemplates = 4;
const int kCodeCombinations = 1000;
const int kNotLookedUp = -2;

bool IsDigitCode(int code) { return code >= 0 && code <= 9; }

bool Has(SegScore::TemplateSet extra, int number) { return (extra >> number & 1) != 0; }

// Number + "/" + two characters: the texts of the extra templates.
void AppendPairText(std::vector<char>& bytes, const char* number, const std::string& first,
                    const std::string& second) {
    bytes.insert(bytes.end(), number, number + 3);
    bytes.insert(bytes.end(), first.begin(), first.end());
    bytes.insert(bytes.end(), second.begin(), second.end());
}

}  // namespace

SegScore::SegScore(const CharType* charType)
    : _unkIndex(0), _vocab(new Vocab), _ngram(new Ngram(_vocab.get(), 2)), _meModel(new MeModel),
      _charType(charType) {}

SegScore::SegScore(const SegScore& loaded, const CharType* charType)
    : _unkIndex(loaded._unkIndex), _vocab(loaded._vocab), _ngram(loaded._ngram), _meModel(loaded._meModel),
      _charType(charType), _extra(loaded._extra), _extraCount(loaded._extraCount) {}

SegScore::~SegScore() = default;

bool SegScore::Initialize(const std::string& lmPath, const std::string& mePath) {
    Diag() << "Segmentor Initializing ... " << std::flush;
    if (!_ngram->LoadFile(lmPath.c_str())) return false;
    _unkIndex = _vocab->_unkIndex;
    if (!_meModel->LoadModel(mePath)) return false;
    _extra = 0;
    _extraCount = 0;
    for (int number = 11; number <= 12; ++number) {
        if (!_meModel->KnowsTemplate(number)) continue;
        _extra |= TemplateSet(1) << number;
        ++_extraCount;
    }
    Diag() << "done" << std::endl;
    return true;
}

void SegScore::BuildFeatures(const CharType* charType, const std::string& prev, const std::string& cur,
                             const std::string& next, NamedValues& features) {
    static const char* const kPrefixes[kFeatureCount] = {"1/", "2/", "3/", "4/", "5/",
                                                         "6/", "7/", "8/", "9/", "10/"};
    // Reusing the strings of a warm vector keeps this free of allocation.
    features.resize(kFeatureCount);
    for (size_t i = 0; i < kFeatureCount; ++i) {
        features[i].first.assign(kPrefixes[i]);
        features[i].second = kValues[i];
    }
    features[0].first += prev;
    features[1].first += cur;
    features[2].first += next;
    features[3].first.append(prev).append(cur);
    features[4].first.append(cur).append(next);
    features[5].first.append(prev).append(next);
    AppendCode(features[6].first, charType->GetPuncType(cur));
    const std::string* const window[3] = {&prev, &cur, &next};
    for (const std::string* ch : window) {
        AppendCode(features[7].first, charType->GetCharType(*ch));
        AppendCode(features[8].first, charType->GetCNameType(*ch));
        AppendCode(features[9].first, charType->GetFNameType(*ch));
    }
}

void SegScore::BuildFeatures(const CharType* charType, const std::string* window5, TemplateSet extra,
                             NamedValues& features) {
    BuildFeatures(charType, window5[1], window5[2], window5[3], features);
    if (Has(extra, 11)) features.emplace_back("11/" + window5[0] + window5[1], 1.0);
    if (Has(extra, 12)) features.emplace_back("12/" + window5[3] + window5[4], 1.0);
}

// The features of BuildFeatures, in its order and with its values, so the
// sums are added up exactly as eval_all adds them. A block of characters is
// done in stages (names of the pair features, then all weights) so that the
// memory waits of its lookups overlap.
void SegScore::MeScores(const std::vector<std::string>& chars, size_t first, size_t last,
                         std::vector<double>& scores) {
    const size_t tags = static_cast<size_t>(_meModel->GetTagSize());
    scores.resize((last - first) * tags);
    for (size_t begin = first; begin < last; begin += kBlock) {
        const size_t end = std::min(last, begin + kBlock);
        GatherFeatures(chars, begin, end);
        const size_t count = end - begin;
        _meModel->GetFeatureIds(_pairNames.data(), kPairFeatures * count, _pairIds.data());
        for (size_t j = 0; j < count; ++j) {
            for (size_t k = 0; k < kPairFeatures; ++k) {
                _blockFeatures[kFeatureCount * j + kFirstPair + k].first = _pairIds[kPairFeatures * j + k];
            }
        }
        _extraIds.resize(_extraNames.size());
        _meModel->GetFeatureIds(_extraNames.data(), _extraNames.size(), _extraIds.data());
        _meModel->PrefetchWeights(_blockFeatures.data(), kFeatureCount * count);
        for (size_t j = 0; j < count; ++j) {
            _meModel->SumWeights(&_blockFeatures[kFeatureCount * j], kFeatureCount, _sums);
            for (size_t e = 0; e < _extraCount; ++e) _meModel->AddWeights(_extraIds[_extraCount * j + e], 1.0, _sums);
            _distribution.Assign(_sums);
            double* row = &scores[(begin - first + j) * tags];
            for (size_t t = 0; t < tags; ++t) row[t] = _distribution.LogProb(static_cast<int>(t));
        }
    }
}

// The features of positions begin .. end - 1; the pair features get their
// texts in _pairBytes (viewed by _pairNames) and their ids later.
void SegScore::GatherFeatures(const std::vector<std::string>& chars, size_t begin, size_t end) {
    static const std::string kStart = kStartPad;
    static const std::string kEnd = kEndPad;
    static const char kPairPrefixes[kPairFeatures] = {'4', '5', '6'};
    const size_t count = end - begin;
    _blockFeatures.resize(kFeatureCount * count);
    _pairNames.resize(kPairFeatures * count);
    _pairIds.resize(kPairFeatures * count);
    _pairBytes.clear();
    _extraBytes.clear();
    _extraNames.clear();
    // The features of every character of the block and of its two neighbours, once each.
    _windowFeatures.resize(count + 2);
    for (size_t i = 0; i < count + 2; ++i) {
        const size_t at = begin + i;
        _windowFeatures[i] = FeaturesOf(at == 0 ? kStart : at > chars.size() ? kEnd : chars[at - 1]);
    }
    for (size_t i = begin; i < end; ++i) {
        const std::string& prev = i > 0 ? chars[i - 1] : kStart;
        const std::string& next = i + 1 < chars.size() ? chars[i + 1] : kEnd;
        const std::string* const pairs[kPairFeatures][2] = {{&prev, &chars[i]}, {&chars[i], &next}, {&prev, &next}};
        for (size_t k = 0; k < kPairFeatures; ++k) {
            // The offset now, the pointer once all texts are in place.
            _pairNames[kPairFeatures * (i - begin) + k] = NameTable::NameView{nullptr, _pairBytes.size()};
            _pairBytes.push_back(kPairPrefixes[k]);
            _pairBytes.push_back('/');
            for (char byte : *pairs[k][0]) _pairBytes.push_back(byte);
            for (char byte : *pairs[k][1]) _pairBytes.push_back(byte);
        }
        const CharFeatures& p = _windowFeatures[i - begin];
        const CharFeatures& c = _windowFeatures[i - begin + 1];
        const CharFeatures& n = _windowFeatures[i - begin + 2];
        const int classes[3] = {p.charType, c.charType, n.charType};
        const int cNames[3] = {p.cName, c.cName, n.cName};
        const int fNames[3] = {p.fName, c.fName, n.fName};
        const int ids[kFeatureCount] = {p.unigram[0], c.unigram[1], n.unigram[2], -1, -1, -1,
                                        CodeFeature(7, &c.punc, 1), CodeFeature(8, classes, 3),
                                        CodeFeature(9, cNames, 3), CodeFeature(10, fNames, 3)};
        std::pair<int, double>* features = &_blockFeatures[kFeatureCount * (i - begin)];
        for (size_t f = 0; f < kFeatureCount; ++f) features[f] = std::make_pair(ids[f], kValues[f]);
        if (_extra != 0) GatherExtraTexts(chars, i);
    }
    for (size_t k = 0; k < _pairNames.size(); ++k) {
        const size_t offset = _pairNames[k].size;
        const size_t stop = k + 1 < _pairNames.size() ? _pairNames[k + 1].size : _pairBytes.size();
        _pairNames[k] = NameTable::NameView{_pairBytes.data() + offset, stop - offset};
    }
    for (size_t k = 0; k < _extraNames.size(); ++k) {
        const size_t offset = _extraNames[k].size;
        const size_t stop = k + 1 < _extraNames.size() ? _extraNames[k + 1].size : _extraBytes.size();
        _extraNames[k] = NameTable::NameView{_extraBytes.data() + offset, stop - offset};
    }
}

// The texts of the extra features of character i, in the order of
// BuildFeatures, as offsets like the pair features' until the block is done.
void SegScore::GatherExtraTexts(const std::vector<std::string>& chars, size_t i) {
    static const std::string kStart = kStartPad;
    static const std::string kEnd = kEndPad;
    if (Has(_extra, 11)) {
        _extraNames.push_back(NameTable::NameView{nullptr, _extraBytes.size()});
        AppendPairText(_extraBytes, "11/", i > 1 ? chars[i - 2] : kStart, i > 0 ? chars[i - 1] : kStart);
    }
    if (Has(_extra, 12)) {
        _extraNames.push_back(NameTable::NameView{nullptr, _extraBytes.size()});
        AppendPairText(_extraBytes, "12/", i + 1 < chars.size() ? chars[i + 1] : kEnd,
                       i + 2 < chars.size() ? chars[i + 2] : kEnd);
    }
}

SegScore::CharFeatures SegScore::FeaturesOf(const std::string& ch) {
    int slot = CharacterSlot(ch);
    if (slot < 0 && ch == kStartPad) slot = kStartPadSlot;
    if (slot < 0 && ch == kEndPad) slot = kEndPadSlot;
    if (slot < 0) {
        CharFeatures features;
        LookUpFeatures(ch, features);
        return features;
    }
    if (_charFeatures.empty()) _charFeatures.assign(static_cast<size_t>(kEndPadSlot) + 1, CharFeatures());
    CharFeatures& cached = _charFeatures[static_cast<size_t>(slot)];
    if (!cached.ready) LookUpFeatures(ch, cached);
    return cached;
}

void SegScore::LookUpFeatures(const std::string& ch, CharFeatures& features) {
    static const char* const kPrefixes[3] = {"1/", "2/", "3/"};
    for (int i = 0; i < 3; ++i) {
        _text.assign(kPrefixes[i]).append(ch);
        features.unigram[i] = _meModel->GetFeatureId(_text.data(), _text.size());
    }
    features.punc = _charType->GetPuncType(ch);
    features.charType = _charType->GetCharType(ch);
    features.cName = _charType->GetCNameType(ch);
    features.fName = _charType->GetFNameType(ch);
    features.ready = true;
}

// number + "/" + the decimal codes; texts of digit codes are looked up once.
int SegScore::CodeFeature(int number, const int* codes, int count) {
    bool cacheable = true;
    int digits = 0;
    for (int i = 0; i < count; ++i) {
        cacheable = cacheable && IsDigitCode(codes[i]);
        digits = digits * 10 + codes[i];
    }
    int* cached = nullptr;
    if (cacheable) {
        if (_codeFeatures.empty()) _codeFeatures.assign(kCodeTemplates * kCodeCombinations, kNotLookedUp);
        cached = &_codeFeatures[static_cast<size_t>((number - kFirstCodeTemplate) * kCodeCombinations + digits)];
        if (*cached != kNotLookedUp) return *cached;
    }
    _text.assign(std::to_string(number)).append("/");
    for (int i = 0; i < count; ++i) AppendCode(_text, codes[i]);
    const int id = _meModel->GetFeatureId(_text.data(), _text.size());
    if (cached != nullptr) *cached = id;
    return id;
}

void SegScore::GetScores(const std::vector<std::pair<int, int>>& pairs, std::vector<double>& scores) {
    _ngram->BigramProbs(pairs, scores);
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].second == _unkIndex) scores[i] -= kUnknownTokenPenalty;
    }
}

int SegScore::GetWordIndex(const std::string& token) const {
    std::unordered_map<std::string, int, StringKeyHash>::const_iterator it = _vocab->_wordToIndex.find(token);
    return it == _vocab->_wordToIndex.end() ? _vocab->_unkIndex : it->second;
}

int SegScore::GetTagIndex(const std::string& tag) const { return _meModel->GetTagId(tag); }

int SegScore::GetTagCount() const { return _meModel->GetTagSize(); }

int SegScore::GetSenBIndex() const { return _vocab->_bosIndex; }

int SegScore::GetSenEIndex() const { return _vocab->_eosIndex; }

}  // namespace Tarnel

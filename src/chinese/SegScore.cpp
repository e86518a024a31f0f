/*
 * Scores characters for the segmentation search in two ways: log probabilities of the tags from
 * the ME model, and bigram scores of character/tag tokens. MeScores works through a sentence in
 * blocks: GatherFeatures fills an id and, where possible, a ready weight row for each feature
 * slot, FindPairFeatures completes the pair slots, and the weights are then summed and turned into
 * a distribution. Features of single characters and of class codes are cached between calls. With
 * lexicon templates, NoteSentence must have marked the same sentence before MeScores reads the
 * marks. GetScores is independent of this path and charges unknown tokens on top of the bigram
 * score.
 */
#include "chinese/SegScore.h"

#include <algorithm>
#include <ostream>

#include "chinese/ChineseText.h"
#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

const size_t kFeatureCount = 10;
// Entry i belongs to template i + 1. BuildFeatures and the cached rows both take their values from
// here, so the two ways of scoring agree.
const double kValues[kFeatureCount] = {1.0, 2.0, 1.0, 3.0, 3.0, 1.0, 1.0, 1.0, 1.0, 1.0};
// Characters whose lookups are overlapped.
const size_t kBlock = 64;
// Subtracted from a log10 score, so an unknown token counts as 100 times less likely than the
// bigram model says.
const double kUnknownTokenPenalty = 2.0;

const char* const kStartPad = "B_0";
const char* const kEndPad = "E_0";
const int kStartPadSlot = kCharacterSlots;
// The pads take the two slots after the real characters, so this is the highest index into
// _charFeatures.
const int kEndPadSlot = kCharacterSlots + 1;

// Templates 7 to 10 hold one or three class codes; codes 0 to 9 are cached.
const int kFirstCodeTemplate = 7;
const int kCodeTemplates = 4;
// Three decimal digits, 000 to 999, for each code template.
const int kCodeCombinations = 1000;
// Differs from -1, the id of a feature the model lacks, so a lookup that found nothing is cached
// too and not repeated.
const int kNotLookedUp = -2;

// Codes outside one digit would run into their neighbours in the three-digit cache index, so
// CodeFeature does not cache them.
bool IsDigitCode(int code) { return code >= 0 && code <= 9; }

// The packed bytes of a template's prefix, first byte lowest.
constexpr uint64_t PackPrefix(const char* text, size_t length) {
    // For "4/" this gives 0x2F34: '4' (0x34) in the low byte and '/' (0x2F) above it. A name is
    // packed by putting further bytes above these.
    uint64_t bytes = 0;
    for (size_t i = 0; i < length; ++i) bytes |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return bytes;
}

bool Has(SegScore::TemplateSet extra, int number) { return (extra >> number & 1) != 0; }

const int kFirstLexiconTemplate = 13;
const size_t kLongestBucket = 5;

// The lexicon marks of a character by template 13, 14, 15.
uint8_t MarkOf(const LexiconMarks::Mark& mark, size_t t) { return t == 0 ? mark.begin : t == 1 ? mark.end : mark.inside; }

size_t Bucket(size_t length) { return std::min(length, kLongestBucket); }

// Template 16: the three lengths of a mark as three digits.
std::string TripleFeature(const LexiconMarks::Mark& mark) {
    std::string text = "16/";
    for (size_t t = 0; t < 3; ++t) text += static_cast<char>('0' + Bucket(MarkOf(mark, t)));
    return text;
}

// The buckets 0 to kLongestBucket of the three lengths, as one number.
const size_t kTriples = (kLongestBucket + 1) * (kLongestBucket + 1) * (kLongestBucket + 1);
// The lengths act as base 6 digits after being cut to 5: {2, 0, 7} gives (2 * 6 + 0) * 6 + 5 = 77.
// MakeLexiconRows and GatherFeatures must use the same index.
size_t TripleIndex(const LexiconMarks::Mark& mark) {
    return (Bucket(mark.begin) * (kLongestBucket + 1) + Bucket(mark.end)) * (kLongestBucket + 1) + Bucket(mark.inside);
}

std::string LexiconFeature(size_t t, size_t length) {
    return std::to_string(kFirstLexiconTemplate + static_cast<int>(t)) + "/" + std::to_string(Bucket(length));
}

}  // namespace

// The text, the packed bytes and the length of each entry must describe the same prefix: short
// names are built from the last two, long ones from the text.
const SegScore::PairPrefix SegScore::kPrefix4 = {"4/", PackPrefix("4/", 2), 2};
const SegScore::PairPrefix SegScore::kPrefix5 = {"5/", PackPrefix("5/", 2), 2};
const SegScore::PairPrefix SegScore::kPrefix6 = {"6/", PackPrefix("6/", 2), 2};
const SegScore::PairPrefix SegScore::kPrefix11 = {"11/", PackPrefix("11/", 3), 3};
const SegScore::PairPrefix SegScore::kPrefix12 = {"12/", PackPrefix("12/", 3), 3};

// The n-gram model keeps a plain pointer to the vocabulary. Moving the shared pointer into _vocab
// leaves the vocabulary where it is, and holding both members keeps that pointer valid.
SegScore::SegScore(const CharType* charType) : _unkIndex(0), _meModel(std::make_shared<MeModel>()), _charType(charType) {
    std::shared_ptr<Vocab> vocab = std::make_shared<Vocab>();
    _ngram = std::make_shared<Ngram>(vocab.get(), 2);
    _vocab = std::move(vocab);
}

// Shares the loaded models through their shared pointers and takes over the tag ids and lexicon
// rows, so nothing is read from file again. The caches of characters and codes are not taken over:
// this scorer fills its own.
SegScore::SegScore(const SegScore& loaded, const CharType* charType)
    : _unkIndex(loaded._unkIndex), _vocab(loaded._vocab), _ngram(loaded._ngram), _meModel(loaded._meModel),
      _tags(loaded._tags), _charType(charType), _extra(loaded._extra), _extraCount(loaded._extraCount),
      _tripleRows(loaded._tripleRows), _lexicon(loaded._lexicon) {
    std::copy(&loaded._lexiconRows[0][0], &loaded._lexiconRows[0][0] + kLexiconTemplateCount * kLexiconLengths,
              &_lexiconRows[0][0]);
}

SegScore::~SegScore() = default;

// The models are loaded here and only read once they are in place.
void SegScore::Initialize(const std::string& lmPath, const std::string& mePath, std::ostream& progress,
                          std::shared_ptr<const Lexicon> lexicon) {
    progress << "Segmentor Initializing ... " << std::flush;
    std::shared_ptr<Vocab> vocab = std::make_shared<Vocab>();
    std::shared_ptr<Ngram> ngram = std::make_shared<Ngram>(vocab.get(), 2);
    // Both models are loaded into locals, so a file that fails to load leaves the members _vocab,
    // _ngram and _meModel as they were.
    ngram->LoadFile(lmPath.c_str(), progress);
    _unkIndex = Vocab::kUnknownIndex;
    std::shared_ptr<MeModel> meModel = std::make_shared<MeModel>();
    meModel->LoadModel(mePath);
    _extra = 0;
    _extraCount = 0;
    for (int number = 11; number <= 16; ++number) {
        if (!meModel->KnowsTemplate(number)) continue;
        _extra |= TemplateSet(1) << number;
        ++_extraCount;
    }
    _lexicon = nullptr;
    // The lexicon is asked for only when the model knows one of templates 13 to 16. Otherwise
    // _lexicon stays null, which switches off marking in NoteSentence and the lexicon slots in
    // GatherFeatures.
    if ((_extra & kLexiconTemplates) != 0) {
        if (lexicon == nullptr) {
            throw FormatError(mePath, -1, 0, "The segmentation model " + mePath + " needs the lexicon file Lexicon beside it\n");
        }
        _lexicon = std::move(lexicon);
    }
    _vocab = std::move(vocab);
    _ngram = std::move(ngram);
    _meModel = std::move(meModel);
    // MakeRow reads _meModel rather than its caller's model, so this has to come after the new
    // model is in place. FindTags below depends on it in the same way.
    if (_lexicon != nullptr) MakeLexiconRows(*_meModel);
    progress << "done" << std::endl;
    FindTags(mePath);
}

// The lexicon features are few: their ids and rows are found once.
void SegScore::MakeLexiconRows(const MeModel& model) {
    for (size_t t = 0; t < kLexiconTemplateCount; ++t) {
        for (size_t length = 2; length < 2 + kLexiconLengths; ++length) {
            // Columns 0 to 3 hold the lengths 2 to 5; the last one also serves longer words,
            // because Bucket cuts their length to 5.
            MakeRow(model.GetFeatureId(LexiconFeature(t, length)), 1.0, _lexiconRows[t][length - 2]);
        }
    }
    _tripleRows.assign(kTriples, WeightRow{-1, false, {}});
    for (uint8_t b = 0; b <= kLongestBucket; ++b) {
        for (uint8_t e = 0; e <= kLongestBucket; ++e) {
            for (uint8_t i = 0; i <= kLongestBucket; ++i) {
                const LexiconMarks::Mark mark{b, e, i};
                // The feature text and the index are made from the same mark, so each of the 216
                // entries gets the id of its own three digits.
                MakeRow(model.GetFeatureId(TripleFeature(mark)), 1.0, _tripleRows[TripleIndex(mark)]);
            }
        }
    }
}

void SegScore::FindTags(const std::string& mePath) {
    static const char* const kNames[4] = {"B", "E", "M", "S"};
    int* const fields[4] = {&_tags.b, &_tags.e, &_tags.m, &_tags.s};
    std::string missing;
    for (int i = 0; i < 4; ++i) {
        *fields[i] = GetTagIndex(kNames[i]);
        // Every missing tag is noted before the error is thrown, so one message names them all.
        if (*fields[i] < 0) {
            missing += MeModel::UnknownTagNote(kNames[i]);
            missing += std::string("The segmentation model has no tag named: ") + kNames[i] + "\n";
        }
    }
    if (!missing.empty()) throw FormatError(mePath, -1, 0, missing);
}

// The order and values here are what GatherFeatures and MeScores reproduce without building texts;
// a change must be made in both places. For the window A, B, C the pair templates give "4/AB",
// "5/BC" and "6/AC".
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
    // The codes of the three characters are appended in window order, previous to next, the same
    // order in which GatherFeatures fills its code arrays.
    for (const std::string* ch : window) {
        AppendCode(features[7].first, charType->GetCharType(*ch));
        AppendCode(features[8].first, charType->GetCNameType(*ch));
        AppendCode(features[9].first, charType->GetFNameType(*ch));
    }
}

void SegScore::BuildFeatures(const CharType* charType, const std::string* window5, TemplateSet extra,
                             NamedValues& features, const LexiconMarks::Mark* mark) {
    // window5 runs from two characters before to two after, so the middle three make the basic
    // window. This call also cuts the vector back to ten entries, dropping extras left by an
    // earlier call.
    BuildFeatures(charType, window5[1], window5[2], window5[3], features);
    if (Has(extra, 11)) features.emplace_back("11/" + window5[0] + window5[1], 1.0);
    if (Has(extra, 12)) features.emplace_back("12/" + window5[3] + window5[4], 1.0);
    if (mark == nullptr) return;
    for (size_t t = 0; t < kLexiconTemplateCount; ++t) {
        const size_t length = MarkOf(*mark, t);
        // A length of 0 adds no feature for templates 13 to 15, while template 16 below is added
        // even for a mark of three zeros, as "16/000".
        if (Has(extra, kFirstLexiconTemplate + static_cast<int>(t)) && length > 0) {
            features.emplace_back(LexiconFeature(t, length), 1.0);
        }
    }
    if (Has(extra, 16)) features.emplace_back(TripleFeature(*mark), 1.0);
}

// The marks cover the whole sentence and are read by position in it, so MeScores must be given the
// same characters, even when it scores only part of them.
void SegScore::NoteSentence(const std::vector<std::string>& chars) {
    if (_lexicon != nullptr) _marks.MarkSentence(chars, *_lexicon, _userLexicon);
}

// The features of BuildFeatures, in its order and with its values, so the
// sums are added up exactly as eval_all adds them. A block of characters is
// done in stages (the ids of every feature, then all weights) so that the
// memory waits of its lookups overlap.
void SegScore::MeScores(const std::vector<std::string>& chars, size_t first, size_t last,
                         std::vector<double>& scores) {
    const size_t tags = static_cast<size_t>(_meModel->GetTagSize());
    // The number of slots per character, and so the stride of _blockIds and _blockRows.
    const size_t perChar = kFeatureCount + _extraCount;
    const MeModel::WeightView weights = _meModel->Weights();
    scores.resize((last - first) * tags);
    _sums.resize(tags);
    for (size_t begin = first; begin < last; begin += kBlock) {
        const size_t end = std::min(last, begin + kBlock);
        // GatherFeatures leaves the ids of the pair slots open and FindPairFeatures fills them, so
        // both must finish before any weight is added.
        GatherFeatures(chars, begin, end);
        FindPairFeatures(weights);
        for (size_t j = 0; j < end - begin; ++j) {
            std::fill(_sums.begin(), _sums.end(), 0.0);
            const int* ids = &_blockIds[perChar * j];
            const double* const* rows = &_blockRows[perChar * j];
            for (size_t f = 0; f < kFeatureCount; ++f) {
                // A null row means the weights have to be found by id and multiplied by the
                // feature's value. A row that is present already holds the products for all four
                // tags.
                if (rows[f] == nullptr) {
                    weights.Add(ids[f], kValues[f], _sums.data());
                    continue;
                }
                for (size_t t = 0; t < kRowTags; ++t) _sums[t] += rows[f][t];
            }
            // The extra templates all have the value 1, so kValues, which covers only the basic
            // ten, is not consulted.
            for (size_t e = kFeatureCount; e < perChar; ++e) {
                if (rows[e] == nullptr) {
                    weights.Add(ids[e], 1.0, _sums.data());
                    continue;
                }
                for (size_t t = 0; t < kRowTags; ++t) _sums[t] += rows[e][t];
            }
            _distribution.Assign(_sums);
            // Rows are counted from first, not from the block: with first 10, begin 74, j 3 and 4
            // tags, the row starts at (64 + 3) * 4 = 268.
            double* row = &scores[(begin - first + j) * tags];
            for (size_t t = 0; t < tags; ++t) row[t] = _distribution.LogProb(static_cast<int>(t));
        }
    }
}

// Texts of digit codes are looked up once (_codeFeatures, made ready by
// GatherFeatures).
inline void SegScore::CodeFeature(int number, const int* codes, int count, int& id, const double*& row) {
    // Stays null on the path without a cache and for a row that is not dense; MeScores then adds
    // the weights by id.
    row = nullptr;
    int digits = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsDigitCode(codes[i])) {
            // One code outside 0 to 9 sends the whole feature to a fresh lookup each time, with
            // nothing stored.
            id = LookUpCode(number, codes, count);
            return;
        }
        digits = digits * 10 + codes[i];
    }
    // Template 8 with the codes 1, 0, 2 uses entry (8 - 7) * 1000 + 102 = 1102. Template 7 has a
    // single code and so uses only the first ten entries of its thousand.
    WeightRow& cached = _codeFeatures[static_cast<size_t>((number - kFirstCodeTemplate) * kCodeCombinations + digits)];
    if (cached.id == kNotLookedUp) MakeRow(LookUpCode(number, codes, count), kValues[number - 1], cached);
    id = cached.id;
    if (cached.dense) row = cached.weights;
}

void SegScore::MakeRow(int id, double value, WeightRow& row) const {
    row.id = id;
    row.dense = _meModel->GetTagSize() == static_cast<int>(kRowTags) && _meModel->ScaledRow(id, value, row.weights, kRowTags);
}

// Records a pair feature for FindPairFeatures to resolve; feature is the slot's index in the whole
// block. The id is not set here, but the row is cleared, since slots are reused from block to
// block and pair features never have a ready row.
inline void SegScore::AddPairFeature(size_t feature, const PairPrefix& prefix, size_t a, size_t b) {
    const CharFeatures& first = *_window[a];
    const CharFeatures& second = *_window[b];
    const size_t length = prefix.length + first.length + second.length;
    // This test must come before the packing: a string longer than kMaxPacked has its bytes left
    // at 0, and its length alone brings it here.
    if (length > NameTable::kMaxPacked) {
        // The text for a new entry goes at the index the entry is about to get, so it is written
        // before the push_back. _slowTexts never shrinks, and its strings are reused by later
        // blocks.
        if (_slowTexts.size() <= _slowFeatures.size()) _slowTexts.emplace_back();
        _slowTexts[_slowFeatures.size()].assign(prefix.text).append(*_windowTexts[a]).append(*_windowTexts[b]);
        _slowFeatures.push_back(feature);
        _blockRows[feature] = nullptr;
        return;
    }
    // Each part is shifted past the bytes before it: after "4/" and a first character of two
    // bytes, the second character starts at bit 32. The result has the layout of PackPrefix, first
    // byte lowest.
    const uint64_t bytes =
        prefix.bytes | first.bytes << (8 * prefix.length) | second.bytes << (8 * (prefix.length + first.length));
    const uint64_t key = NameTable::PackedKey(bytes, length);
    const uint32_t hash = NameTable::PackedHash(key);
    // Asks for the name's table slot early, so that it can arrive while the remaining names of the
    // block are being packed.
    _meModel->FeatureNames().Prefetch(hash);
    _blockRows[feature] = nullptr;
    _packedFeatures.push_back(PackedFeature{feature, key, hash});
}

// The ids of positions begin .. end - 1, the pair templates' as name keys
// for FindPairFeatures.
void SegScore::GatherFeatures(const std::vector<std::string>& chars, size_t begin, size_t end) {
    static const std::string kStart = kStartPad;
    static const std::string kEnd = kEndPad;
    const size_t count = end - begin;
    const size_t perChar = kFeatureCount + _extraCount;
    // Every slot is written below.
    _blockIds.resize(perChar * count);
    _blockRows.resize(perChar * count);
    // The pair lists belong to one block: their entries are slot numbers, which the next block
    // uses again.
    _packedFeatures.clear();
    _slowFeatures.clear();
    if (_codeFeatures.empty()) _codeFeatures.assign(kCodeTemplates * kCodeCombinations, WeightRow{kNotLookedUp, false, {}});
    // Window position w is character begin + w - 2; outside the sentence the pads.
    _windowTexts.resize(count + 4);
    // Sized before the loop because _window keeps pointers into this vector; growing it later
    // would leave them dangling.
    _windowFeatures.resize(count + 4);
    _window.resize(count + 4);
    for (size_t w = 0; w < count + 4; ++w) {
        const size_t at = begin + w;
        // The test for at < 2 comes first because at - 2 is unsigned and would wrap round. For a
        // sentence of 3 characters from begin 0, positions 0 and 1 are start pads, 2 to 4 the
        // characters, and 5 and 6 end pads.
        _windowTexts[w] = at < 2 ? &kStart : at - 2 >= chars.size() ? &kEnd : &chars[at - 2];
        _window[w] = &FeaturesOf(*_windowTexts[w], _windowFeatures[w]);
    }
    for (size_t j = 0; j < count; ++j) {
        // Window position j + 2 is the character being scored, so j and j + 4 are its outermost
        // neighbours, which only templates 11 and 12 use.
        const CharFeatures& p = *_window[j + 1];
        const CharFeatures& c = *_window[j + 2];
        const CharFeatures& n = *_window[j + 3];
        const int classes[3] = {p.charType, c.charType, n.charType};
        const int cNames[3] = {p.cName, c.cName, n.cName};
        const int fNames[3] = {p.fName, c.fName, n.fName};
        const size_t at = perChar * j;
        int* ids = &_blockIds[at];
        const double** rows = &_blockRows[at];
        // One character's features hold templates 1, 2 and 3 because it can stand before, at or
        // after the scored position; each neighbour supplies the one for its place.
        const WeightRow* const unigrams[3] = {&p.unigram[0], &c.unigram[1], &n.unigram[2]};
        for (size_t f = 0; f < 3; ++f) UseRow(*unigrams[f], at + f);
        AddPairFeature(at + 3, kPrefix4, j + 1, j + 2);
        AddPairFeature(at + 4, kPrefix5, j + 2, j + 3);
        AddPairFeature(at + 5, kPrefix6, j + 1, j + 3);
        CodeFeature(7, &c.punc, 1, ids[6], rows[6]);
        CodeFeature(8, classes, 3, ids[7], rows[7]);
        CodeFeature(9, cNames, 3, ids[8], rows[8]);
        CodeFeature(10, fNames, 3, ids[9], rows[9]);
        // Each known extra template takes exactly one slot, in rising order of number, so the
        // slots used add up to _extraCount.
        size_t extra = at + kFeatureCount;
        if (Has(_extra, 11)) AddPairFeature(extra++, kPrefix11, j, j + 1);
        if (Has(_extra, 12)) AddPairFeature(extra++, kPrefix12, j + 3, j + 4);
        // Without a lexicon the model has no templates 13 to 16, since Initialize refuses such a
        // model, so no slot is left unfilled by stopping here.
        if (_lexicon == nullptr) continue;
        // Marks are indexed by position in the sentence, not in the block.
        const LexiconMarks::Mark& mark = _marks.At(begin + j);
        for (size_t t = 0; t < kLexiconTemplateCount; ++t) {
            if (!Has(_extra, kFirstLexiconTemplate + static_cast<int>(t))) continue;
            const size_t length = MarkOf(mark, t);
            // A length of 7 falls in bucket 5 and uses column 3. Length 0 means no such word, and
            // its slot still has to be filled, with the row of an absent feature. A nonzero length
            // must be at least 2, or the index would wrap below zero.
            UseRow(length > 0 ? _lexiconRows[t][Bucket(length) - 2] : kNoRow, extra++);
        }
        if (Has(_extra, 16)) UseRow(_tripleRows[TripleIndex(mark)], extra++);
    }
}

inline void SegScore::UseRow(const WeightRow& row, size_t slot) {
    _blockIds[slot] = row.id;
    // Keeps a pointer into the row, not a copy, so the row must stay in place until MeScores has
    // added up the block.
    _blockRows[slot] = row.dense ? row.weights : nullptr;
}

// Every packed name's slot was fetched as its key was made; the weights of
// the features found are fetched in turn, for MeScores to add.
void SegScore::FindPairFeatures(const MeModel::WeightView& weights) {
    const NameTable& names = _meModel->FeatureNames();
    for (const PackedFeature& packed : _packedFeatures) {
        // A name that is not in the table gives -1, the same id as in kNoRow.
        const int id = names.FindPacked(packed.key, packed.hash, -1);
        _blockIds[packed.feature] = id;
        weights.Prefetch(id);
    }
    // _slowTexts can hold more strings than this block needs, so the loop is bounded by
    // _slowFeatures; equal indexes belong together.
    for (size_t s = 0; s < _slowFeatures.size(); ++s) _blockIds[_slowFeatures[s]] = _meModel->GetFeatureId(_slowTexts[s]);
}

// Returns either a cached entry or room, so the caller must give each window position a room of
// its own and keep it while the result is in use.
const SegScore::CharFeatures& SegScore::FeaturesOf(const std::string& ch, CharFeatures& room) {
    int slot = CharacterSlot(ch);
    if (slot < 0 && ch == kStartPad) slot = kStartPadSlot;
    if (slot < 0 && ch == kEndPad) slot = kEndPadSlot;
    if (slot < 0) {
        // A string with no slot is worked out again each time it is met and never enters the
        // cache.
        LookUpFeatures(ch, room);
        return room;
    }
    if (_charFeatures.empty()) _charFeatures.assign(static_cast<size_t>(kEndPadSlot) + 1, -1);
    int& at = _charFeatures[static_cast<size_t>(slot)];
    if (at < 0) {
        // The index is taken before the entry is added, so it is that of the new last element. The
        // sentence's first use of a character pays for the lookups, later ones read the stored
        // entry.
        at = static_cast<int>(_seenFeatures.size());
        _seenFeatures.emplace_back();
        LookUpFeatures(ch, _seenFeatures.back());
    }
    // The reference stays valid while later characters are added, because a deque does not move
    // its elements when it grows at the end.
    return _seenFeatures[static_cast<size_t>(at)];
}

void SegScore::LookUpFeatures(const std::string& ch, CharFeatures& features) {
    static const char* const kPrefixes[3] = {"1/", "2/", "3/"};
    for (int i = 0; i < 3; ++i) {
        _text.assign(kPrefixes[i]).append(ch);
        // The row is made with the template's value multiplied in, which is why MeScores adds it
        // without looking at kValues again.
        MakeRow(_meModel->GetFeatureId(_text.data(), _text.size()), kValues[i], features.unigram[i]);
    }
    features.punc = _charType->GetPuncType(ch);
    features.charType = _charType->GetCharType(ch);
    features.cName = _charType->GetCNameType(ch);
    features.fName = _charType->GetFNameType(ch);
    // The true byte count is kept even when the string is too long to pack, because AddPairFeature
    // relies on it to choose the slow path.
    features.length = ch.size();
    features.bytes = 0;
    if (ch.size() <= NameTable::kMaxPacked) {
        for (size_t i = 0; i < ch.size(); ++i) features.bytes |= static_cast<uint64_t>(static_cast<unsigned char>(ch[i])) << (8 * i);
    }
}

// number + "/" + the decimal codes.
int SegScore::LookUpCode(int number, const int* codes, int count) {
    // Uses the same scratch string as LookUpFeatures; each finishes its lookup before the string
    // is written again.
    _text.assign(std::to_string(number)).append("/");
    for (int i = 0; i < count; ++i) AppendCode(_text, codes[i]);
    return _meModel->GetFeatureId(_text.data(), _text.size());
}

void SegScore::GetScores(const std::vector<BigramGrid>& grids, std::vector<double>& scores) {
    // Only the cells asked are written and read: room left from before is not cleared.
    if (scores.size() < grids.size() * BigramGrid::kCells) scores.resize(grids.size() * BigramGrid::kCells);
    // The plain bigram scores must be written first, since the loop below subtracts from them in
    // place.
    _ngram->BigramGrids(grids.data(), grids.size(), scores.data());
    for (size_t g = 0; g < grids.size(); ++g) {
        const BigramGrid& grid = grids[g];
        uint32_t unknown = 0;
        // Bit b is set when the column's token is unknown: unknown tokens in columns 0 and 2 give
        // 5.
        for (size_t b = 0; b < BigramGrid::kSide; ++b) unknown |= static_cast<uint32_t>(grid.words[b] == _unkIndex) << b;
        // Only cells that were asked for and lie in an unknown column are charged. Each round
        // clears the lowest set bit, so cells 2 and 4 (binary 10100) take two rounds, and the
        // count of trailing zeros is never taken of 0, where it is undefined.
        for (uint32_t cells = grid.cells & BigramGrid::CellsOfColumns(unknown); cells != 0; cells &= cells - 1) {
            scores[g * BigramGrid::kCells + static_cast<size_t>(__builtin_ctz(cells))] -= kUnknownTokenPenalty;
        }
    }
}

int SegScore::GetWordIndex(const std::string& token) const {
    return _vocab->Find(token);
}

int SegScore::GetTagIndex(const std::string& tag) const { return _meModel->GetTagId(tag); }

int SegScore::GetTagCount() const { return _meModel->GetTagSize(); }

int SegScore::GetSenBIndex() const { return Vocab::kBeginIndex; }

int SegScore::GetSenEIndex() const { return Vocab::kEndIndex; }

}  // namespace tarnel::detail

/*
 * Loads the character/tag bigram model and the ME tag model, then works out what depends on the
 * models alone. The constructor runs in a fixed order: the ME model is loaded first, its extra
 * templates are read from it, and these decide whether a lexicon is required and its feature rows
 * are built. The tag ids are found last, and a missing tag ends construction with a FormatError.
 */
#include "chinese/SegModel.h"

#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

// The buckets 0 to kLongestBucket of the three lengths, as one number.
const size_t kBuckets = SegModel::kLongestBucket + 1;
const size_t kTriples = kBuckets * kBuckets * kBuckets;

// A number in base 6, one digit per length, after each is cut to 5: the mark {2, 0, 7} gives (2 *
// 6 + 0) * 6 + 5 = 77.
size_t TripleIndex(const LexiconMarks::Mark& mark) {
    return (SegModel::Bucket(mark.begin) * kBuckets + SegModel::Bucket(mark.end)) * kBuckets +
           SegModel::Bucket(mark.inside);
}

}  // namespace

// The n-gram model is given the address of _vocab, so _vocab must stay declared before _ngram and
// the object must not be copied.
SegModel::SegModel(const std::string& lmPath, const std::string& mePath, const CharType& charType,
                   std::ostream& progress, std::shared_ptr<const Lexicon> lexicon)
    : _ngram(&_vocab, 2), _charType(charType) {
    progress << "Segmentor Initializing ... " << std::flush;
    _ngram.LoadFile(lmPath.c_str(), progress);
    _me.LoadModel(mePath);
    FindExtraTemplates();
    if ((_extra & kLexiconTemplates) != 0) {
        if (lexicon == nullptr) {
            throw FormatError(mePath, -1, 0,
                              "The segmentation model " + mePath + " needs the lexicon file Lexicon beside it\n");
        }
        _lexicon = std::move(lexicon);
        MakeLexiconRows();
    }
    progress << "done" << std::endl;
    FindTags(mePath);
}

void SegModel::FindExtraTemplates() {
    // A model that knows templates 11 and 13 gets bits 11 and 13 set (0x2800) and a count of 2.
    for (int number = 11; number <= 16; ++number) {
        if (!_me.KnowsTemplate(number)) continue;
        _extra |= TemplateSet(1) << number;
        ++_extraCount;
    }
}

// The lexicon features are few: their ids and rows are found once.
void SegModel::MakeLexiconRows() {
    for (size_t t = 0; t < kLexiconTemplateCount; ++t) {
        for (size_t length = 2; length < 2 + kLexiconLengths; ++length) {
            MakeRow(_me.GetFeatureId(LexiconFeature(t, length)), 1.0, _lexiconRows[t][length - 2]);
        }
    }
    _tripleRows.assign(kTriples, WeightRow{-1, false, {}});
    for (uint8_t b = 0; b <= kLongestBucket; ++b) {
        for (uint8_t e = 0; e <= kLongestBucket; ++e) {
            for (uint8_t i = 0; i <= kLongestBucket; ++i) {
                const LexiconMarks::Mark mark{b, e, i};
                MakeRow(_me.GetFeatureId(TripleFeature(mark)), 1.0, _tripleRows[TripleIndex(mark)]);
            }
        }
    }
}

void SegModel::FindTags(const std::string& mePath) {
    static const char* const kNames[4] = {"B", "E", "M", "S"};
    int* const fields[4] = {&_tags.b, &_tags.e, &_tags.m, &_tags.s};
    std::string missing;
    for (int i = 0; i < 4; ++i) {
        *fields[i] = GetTagIndex(kNames[i]);
        // Names are gathered over the whole loop, so one error reports all the missing tags.
        if (*fields[i] < 0) {
            missing += MeModel::UnknownTagNote(kNames[i]);
            missing += std::string("The segmentation model has no tag named: ") + kNames[i] + "\n";
        }
    }
    if (!missing.empty()) throw FormatError(mePath, -1, 0, missing);
}

int SegModel::GetWordIndex(const std::string& token) const { return _vocab.Find(token); }

void SegModel::MakeRow(int id, double value, WeightRow& row) const {
    row.id = id;
    // The weights are filled only for a model of exactly kRowTags tags, the size of the array.
    // When dense is false, only the id may be used.
    row.dense = _me.GetTagSize() == static_cast<int>(kRowTags) && _me.ScaledRow(id, value, row.weights, kRowTags);
}

const SegModel::WeightRow& SegModel::TripleRow(const LexiconMarks::Mark& mark) const {
    return _tripleRows[TripleIndex(mark)];
}

std::string SegModel::LexiconFeature(size_t t, size_t length) {
    return std::to_string(kFirstLexiconTemplate + static_cast<int>(t)) + "/" + std::to_string(Bucket(length));
}

// Template 16: the three lengths of a mark as three digits.
std::string SegModel::TripleFeature(const LexiconMarks::Mark& mark) {
    std::string text = "16/";
    // Each bucket is at most 5, so it takes one digit: {2, 0, 7} gives "16/205".
    for (size_t t = 0; t < 3; ++t) text += static_cast<char>('0' + Bucket(MarkOf(mark, t)));
    return text;
}

}  // namespace tarnel::detail

/*
 * Loads the weights of the fast segmentation model from a file or from a trainer's Weights, and
 * writes them to a file. The header, transition and end weights come first, then the feature rows
 * grouped by kind. Both constructors make room for a kind with ReserveRows before they fill its
 * rows through AddRow, which hides whether a row lies in the character array or in a hash table.
 * Write sorts the rows by key because the loading constructor insists on that order.
 */
#include "chinese/FastSegModel.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "util/BinaryReader.h"
#include "util/BinaryWriter.h"
#include "util/FormatError.h"
#include "util/WriteError.h"

namespace tarnel::detail {

namespace {

const char kMagic[] = "tarnel fast segmentation model 1\n";
const int32_t kLexiconFlag = 1;
// The bits of a key below its kind.
const uint64_t kPayload = (uint64_t(1) << 56) - 1;

// A character row holds 5 * 4 = 20 weights, a pair row 4 * 4 = 16 and a row of another kind 4.
size_t RowWeights(FastSegFeatures::Kind kind) {
    return static_cast<size_t>(FastSegFeatures::Width(kind)) * FastSegModel::kTags;
}

bool KnownKind(int kind) { return kind >= FastSegFeatures::kChar && kind < FastSegFeatures::kKinds; }

// Shifting out the bytes, lowest first, makes the file independent of the machine's byte order:
// 0x0102 in two bytes is written as 02 01.
void AppendLittleEndian(std::string& out, uint64_t value, size_t bytes) {
    for (size_t k = 0; k < bytes; ++k) out += static_cast<char>(value >> (8 * k) & 0xFF);
}

uint64_t LittleEndian(const char* bytes, size_t count) {
    uint64_t value = 0;
    // Without the cast to unsigned char, a byte such as 0xFF could be sign-extended and set all
    // the higher bits of the value.
    for (size_t k = 0; k < count; ++k) value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[k])) << (8 * k);
    return value;
}

}  // namespace

FastSegModel::FastSegModel(const std::string& path, const CharType& charType, std::shared_ptr<const Lexicon> lexicon)
    : _charType(charType), _lexicon(std::move(lexicon)), _tables(FastSegFeatures::kKinds) {
    BinaryReader in;
    if (!in.Open(path)) throw FormatError(path, -1, 0, "Cannot open " + path);
    std::string magic;
    // The - 1 leaves out the terminating null, which is not in the file.
    in.ReadBytes(sizeof(kMagic) - 1, magic, "the file type");
    if (magic != kMagic) in.Fail("not a fast segmentation model");
    int32_t flags = 0;
    in.ReadInt32(flags, "the flags");
    double scale = 0;
    in.ReadDouble(scale, "the scale");
    // Written as !(scale > 0) so that NaN is refused too. The upper bound keeps the cast to float
    // in range.
    if (!(scale > 0) || scale > std::numeric_limits<float>::max()) in.Fail("a scale that is not a positive number");
    _scale = static_cast<float>(scale);
    for (auto& row : _transitions) {
        for (int32_t& weight : row) in.ReadInt32(weight, "a transition weight");
    }
    for (int32_t& weight : _ends) in.ReadInt32(weight, "an end weight");
    for (int kind = FastSegFeatures::kChar; kind < FastSegFeatures::kKinds; ++kind) {
        const FastSegFeatures::Kind k = static_cast<FastSegFeatures::Kind>(kind);
        const size_t weights = RowWeights(k);
        int32_t count = 0;
        // A record is an 8-byte key and 2 bytes for each weight, so a character row takes 8 + 2 *
        // 20 = 48 bytes.
        in.ReadCount(count, 8 + 2 * weights, "a row count");
        ReserveRows(k, static_cast<size_t>(count));
        uint64_t previous = 0;
        for (int32_t r = 0; r < count; ++r) {
            const char* bytes = nullptr;
            in.ReadView(8 + 2 * weights, bytes, "a row");
            const uint64_t key = LittleEndian(bytes, 8);
            // Keys must rise strictly within a kind, which rules out duplicates that would
            // overwrite each other's row. The kind in the top byte must match the section, since
            // AddRow picks the table from it.
            if (FastSegFeatures::KindOf(key) != k || key <= previous) in.Fail("a row key out of order");
            // The slot indexes _charRows directly, so one past the end would write outside the
            // array. The other kinds are hashed and need no such limit.
            if (k == FastSegFeatures::kChar && (key & kPayload) >= FastSegFeatures::kSlots) {
                in.Fail("a character slot out of range");
            }
            previous = key;
            int16_t* row = AddRow(key);
            for (size_t w = 0; w < weights; ++w) row[w] = static_cast<int16_t>(LittleEndian(bytes + 8 + 2 * w, 2));
        }
    }
    if (!in.AtEnd()) in.Fail("bytes after the last row");
    CheckLexicon((flags & kLexiconFlag) != 0, path);
    // After this _lexicon is set exactly when the model was trained with one, even if the caller
    // passed a lexicon that the model does not use.
    if ((flags & kLexiconFlag) == 0) _lexicon.reset();
}

// Takes the weights straight from memory without the checks of the file constructor. Every row
// must have a known kind and the number of weights RowWeights gives for it, because the copy below
// uses the row's own size.
FastSegModel::FastSegModel(const Weights& weights, const CharType& charType, std::shared_ptr<const Lexicon> lexicon)
    : _scale(weights.scale), _charType(charType), _lexicon(std::move(lexicon)), _tables(FastSegFeatures::kKinds) {
    std::memcpy(_transitions, weights.transitions, sizeof(_transitions));
    std::memcpy(_ends, weights.ends, sizeof(_ends));
    std::vector<size_t> counts(FastSegFeatures::kKinds, 0);
    // The rows may come in any order, so they are counted by kind first; a table needs its final
    // size before the first Add.
    for (const auto& row : weights.rows) ++counts[FastSegFeatures::KindOf(row.first)];
    for (int kind = FastSegFeatures::kChar; kind < FastSegFeatures::kKinds; ++kind) {
        ReserveRows(static_cast<FastSegFeatures::Kind>(kind), counts[static_cast<size_t>(kind)]);
    }
    for (const auto& row : weights.rows) {
        std::memcpy(AddRow(row.first), row.second.data(), row.second.size() * sizeof(int16_t));
    }
    if (!weights.lexicon) _lexicon.reset();
}

// Writes the fields in the order in which the file constructor reads them, so the two have to
// change together.
void FastSegModel::Write(const Weights& weights, const std::string& path) {
    BinaryWriter out;
    out.Create(path);
    out.WriteBytes(std::string(kMagic, sizeof(kMagic) - 1));
    out.WriteInt32(weights.lexicon ? kLexiconFlag : 0);
    out.WriteDouble(weights.scale);
    for (const auto& row : weights.transitions) {
        for (int32_t weight : row) out.WriteInt32(weight);
    }
    for (int32_t weight : weights.ends) out.WriteInt32(weight);
    // Holds pointers into weights.rows, which spares copying the rows in order to sort them.
    std::vector<std::vector<const std::pair<uint64_t, std::vector<int16_t>>*>> byKind(FastSegFeatures::kKinds);
    for (const auto& row : weights.rows) {
        const int kind = FastSegFeatures::KindOf(row.first);
        if (!KnownKind(kind) || row.second.size() != RowWeights(static_cast<FastSegFeatures::Kind>(kind))) {
            // The file has already been started, so it is discarded before the exception leaves.
            out.Discard();
            throw WriteError(path, "Cannot write " + path + ": a row of the wrong size");
        }
        byKind[static_cast<size_t>(kind)].push_back(&row);
    }
    std::string record;
    for (int kind = FastSegFeatures::kChar; kind < FastSegFeatures::kKinds; ++kind) {
        auto& rows = byKind[static_cast<size_t>(kind)];
        // The loader refuses a key that is not greater than the one before it.
        std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
        out.WriteInt32(static_cast<int32_t>(rows.size()));
        for (const auto* row : rows) {
            record.clear();
            AppendLittleEndian(record, row->first, 8);
            // A negative weight is stored as its 16-bit two's complement: -1 becomes FF FF, and
            // the loader's cast to int16_t turns it back.
            for (int16_t weight : row->second) AppendLittleEndian(record, static_cast<uint16_t>(weight), 2);
            out.WriteBytes(record);
        }
    }
    out.Finish();
}

// Characters are looked up in a plain array by slot: every one is looked up five times per sentence position.
void FastSegModel::ReserveRows(FastSegFeatures::Kind kind, size_t count) {
    if (kind == FastSegFeatures::kChar) {
        // Every slot gets a row of zeros, so a character the model has no row for adds nothing to
        // a score. The two pads have slots of their own, included in kSlots.
        _charRows.assign(static_cast<size_t>(FastSegFeatures::kSlots) * RowWeights(kind), 0);
        return;
    }
    _tables[kind] = FastRowTable(RowWeights(kind));
    // Add does not enlarge the table, so count must cover all rows to come. Ten rows fit 16 slots,
    // as 16 * 7 = 112 is at least 100; twelve need 120 and get 32 slots.
    _tables[kind].Reserve(count);
}

// Returns the place for the weights of key, to be filled by the caller. ReserveRows must have run
// for its kind, and running it again makes the pointer invalid.
int16_t* FastSegModel::AddRow(uint64_t key) {
    const FastSegFeatures::Kind kind = FastSegFeatures::KindOf(key);
    if (kind == FastSegFeatures::kChar) return &_charRows[(key & kPayload) * RowWeights(kind)];
    return _tables[kind].Add(key);
}

void FastSegModel::CheckLexicon(bool needed, const std::string& path) const {
    // A model trained with lexicon features would score differently without them, so loading fails
    // instead of going on with those features absent.
    if (needed && !_lexicon) {
        throw FormatError(path, -1, 0,
                          "The fast segmentation model " + path + " needs the lexicon file Lexicon beside it\n");
    }
}

}  // namespace tarnel::detail

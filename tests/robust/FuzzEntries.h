#ifndef TARNEL_TESTS_ROBUST_FUZZENTRIES_H
#define TARNEL_TESTS_ROBUST_FUZZENTRIES_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarnel::detail {

// One entry per fuzz target: feeds raw bytes to a loader (as a file) or to a
// sentence operation and checks the result. Each returns "" when the run was
// clean, else what went wrong; the fuzz targets abort on it and the
// regression tests expect "".
class FuzzEntries {
public:
    typedef std::string (*Entry)(const uint8_t* data, size_t size);

    static std::string MeText(const uint8_t* data, size_t size);
    static std::string MeBinary(const uint8_t* data, size_t size);
    // The linear-chain segmentation model.
    static std::string FastSegModel(const uint8_t* data, size_t size);
    // The first byte picks the model order 1 to 3, the rest is the file.
    static std::string Arpa(const uint8_t* data, size_t size);
    static std::string LmBinary(const uint8_t* data, size_t size);
    static std::string BinarySource(const uint8_t* data, size_t size);
    static std::string CharList(const uint8_t* data, size_t size);
    static std::string Dict(const uint8_t* data, size_t size);
    static std::string EngDict(const uint8_t* data, size_t size);
    static std::string AbbTitle(const uint8_t* data, size_t size);
    // The binary lexicon (the model file Lexicon).
    static std::string Lexicon(const uint8_t* data, size_t size);
    // The first byte's low bit says whether the rest, a user lexicon file, is UTF-8.
    static std::string UserLexicon(const uint8_t* data, size_t size);

    static std::string Seg(const uint8_t* data, size_t size);
    static std::string SegPos(const uint8_t* data, size_t size);
    // Segmentation with every other pair of the line's characters a deleted word.
    static std::string Deleted(const uint8_t* data, size_t size);
    static std::string Pos(const uint8_t* data, size_t size);
    static std::string Tok(const uint8_t* data, size_t size);
    // The first byte's low bit says whether the rest is already tokenized.
    static std::string TokPos(const uint8_t* data, size_t size);
    // tok and tokpos under the UD rules.
    static std::string TokUd(const uint8_t* data, size_t size);
    // The first byte's low bit says whether the rest is English (tokner) or
    // Chinese (ner); the entities lie in order over the words and the line
    // brackets each of them.
    static std::string Entities(const uint8_t* data, size_t size);
    // The web rules over the bytes read as UTF-8.
    static std::string Rules(const uint8_t* data, size_t size);

    // The entry of a target by its name ("me_text", "seg", ...); null if unknown.
    static Entry ByName(const std::string& name);
};

}  // namespace tarnel::detail

#endif

#include "IndexTerm.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <cstdint>
#include <stdexcept>

#include "util/GbkText.h"

namespace tarnel::index {

namespace {

const UChar32 kStandIn = 0xFFFD;

// Punctuation and symbols (Unicode's P and S categories), spaces, controls
// and format characters, besides the percent signs, which belong to their
// numbers (62% is not 62), and the pictographs, which people search for (😀).
bool IsPunctuation(UChar32 c) {
    if (c == '%' || c == 0xFF05 || c == 0x2030 || u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC)) return false;
    return (U_GET_GC_MASK(c) & (U_GC_P_MASK | U_GC_S_MASK | U_GC_Z_MASK | U_GC_CC_MASK | U_GC_CF_MASK)) != 0;
}

const icu::Normalizer2& Normalizer(bool composed) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer =
        composed ? icu::Normalizer2::getNFCInstance(status) : icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU normalizer: ") + u_errorName(status));
    return *normalizer;
}

// The text without the non-spacing marks that follow a Latin letter, composed again.
icu::UnicodeString WithoutDiacritics(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = Normalizer(false).normalize(text, status);
    icu::UnicodeString kept;
    bool afterLatin = false;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        const bool mark = u_charType(c) == U_NON_SPACING_MARK;
        if (mark && afterLatin) continue;
        if (!mark) afterLatin = uscript_getScript(c, &status) == USCRIPT_LATIN;
        kept.append(c);
    }
    icu::UnicodeString composed = Normalizer(true).normalize(kept, status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU normalizer: ") + u_errorName(status));
    return composed;
}

}  // namespace

bool IndexTerm(const std::string& token, const TermOptions& options, std::string& term, size_t& begin, size_t& end) {
    icu::UnicodeString text;
    begin = std::string::npos;
    // The term's length up to its last character that is no punctuation.
    int32_t kept = 0;
    for (size_t pos = 0; pos < token.size();) {
        const size_t length = tarnel::detail::Utf8SequenceLength(token, pos);
        const UChar32 c = length == 0 ? kStandIn : static_cast<UChar32>(tarnel::detail::Utf8CodePoint(token, pos, length));
        const bool content = length == 0 || !IsPunctuation(c);
        if (content && begin == std::string::npos) begin = pos;
        if (begin != std::string::npos) text.append(c);
        pos += length == 0 ? 1 : length;
        if (content) {
            end = pos;
            kept = text.length();
        }
    }
    if (begin == std::string::npos) return false;
    text.truncate(kept);
    // Folded last: a letter without its diacritic may be a capital (İ gives I).
    if (options.removeDiacritics) text = WithoutDiacritics(text);
    icu::UnicodeString folded;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        folded.append(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    }
    term.clear();
    folded.toUTF8String(term);
    return true;
}

}  // namespace tarnel::index

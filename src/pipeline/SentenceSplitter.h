#ifndef TARNEL_PIPELINE_SENTENCESPLITTER_H
#define TARNEL_PIPELINE_SENTENCESPLITTER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "english/EngToken.h"
#include "util/Span.h"

namespace tarnel::detail {

// The sentences of a document: it ends one at 。！？, their half-width forms
// (｡ ! ?), the ellipsis and the English period, with the closing quotes and
// brackets right after them, and at every line break. It ends none inside
// a URL, a number (3.14), after an abbreviation of the English list (Dr.)
// or an initial, inside a quotation or bracket that goes on after the mark,
// nor where a closing quote is followed by words that carry on the sentence
// (a comma, a lowercase letter). Const once built and shared.
class SentenceSplitter {
public:
    // abbreviations: the English tokenizer's lists; nullptr for none. It must outlive this.
    explicit SentenceSplitter(const EngToken* abbreviations);

    // The sentences of text, UTF-8 (utf8) or GBK, as byte spans of text
    // without the white space around them, in order.
    void Split(const std::string& text, bool utf8, std::vector<Span>& sentences) const;

private:
    enum class Mark : uint8_t { None, End, Opener, Closer, Space, CarryOn };
    struct Table {
        std::array<Mark, 128> ascii{};
        // Multi-byte characters by their bytes packed into an integer.
        std::unordered_map<uint32_t, Mark> wide;
    };
    class Walk;

    Mark MarkAt(const Table& table, const std::string& text, size_t pos, size_t length) const;

    const EngToken* _abbreviations;
    Table _utf8;
    Table _gbk;
};

}  // namespace tarnel::detail

#endif

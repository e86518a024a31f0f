#ifndef TARNEL_SENTENCES_H
#define TARNEL_SENTENCES_H

#include <cstddef>
#include <string>
#include <vector>

#include "tarnel/Encoding.h"
#include "tarnel/ModelSet.h"

namespace tarnel {

// One sentence of a document: the bytes text[begin, end) and the same span
// in characters (code points in UTF-8, as Python counts them; GBK one- and
// two-byte characters), without the white space around it.
struct SentenceSpan {
    size_t begin = 0;
    size_t end = 0;
    size_t charBegin = 0;
    size_t charEnd = 0;
};

// The sentences of a document (a paragraph or a whole file) in encoding.
// A sentence ends at 。！？, their half-width forms, the ellipsis and the
// English period, taking the closing quotes and brackets right after them,
// and at every line break; not inside a URL or a number (3.14), after an
// abbreviation of the set's English list (Dr.) or an initial, inside a
// quotation or bracket that goes on, or before words that carry the
// sentence on after a closing quote. A set loaded without its English
// list (ModelParts::sentences) knows no abbreviation but the initials.
std::vector<SentenceSpan> SplitSentences(const ModelSet& models, const std::string& text,
                                         Encoding encoding = Encoding::Utf8);

}  // namespace tarnel

#endif

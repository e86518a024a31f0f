#ifndef TARNEL_ENGLISH_ENGWEBADDRESSES_H
#define TARNEL_ENGLISH_ENGWEBADDRESSES_H

#include <string>
#include <vector>

#include "util/Span.h"

namespace tarnel::detail {

// URLs (scheme://... and www. hosts) and e-mail addresses in English text,
// which the tokenizer would cut at their punctuation, found in one scan and
// put back together as single tokens.
class EngWebAddresses {
public:
    // The addresses of text before its first zero byte, in order, tag as given.
    void Find(const std::string& text, int tag);
    // tokens, in order, with the tokens inside an address replaced by the
    // address; a token that sticks out of one keeps its outside bytes.
    void Join(std::vector<Span>& tokens);
    bool Empty() const { return _found.empty(); }

private:
    std::vector<Span> _found;
    std::vector<Span> _joined;
};

}  // namespace tarnel::detail

#endif

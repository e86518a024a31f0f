#ifndef TARNEL_ENGLISH_ENGTOKENIZER_H
#define TARNEL_ENGLISH_ENGTOKENIZER_H

#include <string>
#include <vector>

#include "english/EngToken.h"
#include "english/EngUdToken.h"
#include "english/EngWebAddresses.h"
#include "util/Span.h"

namespace tarnel::detail {

// The rules of English tokens. None: the tokenizer's own tokens. Web: the
// same with URLs and e-mail addresses whole and an em dash between English
// words a token of its own. Ud: EngUdToken's tokens, with the addresses
// whole as under Web.
enum class EngRules { None, Web, Ud };

// The tokens that tok and tokpos share, under the rules set: one thread's
// side of a shared EngToken, with the scratch room of the address joins.
class EngTokenizer {
public:
    // Borrows lists, which must outlive it.
    explicit EngTokenizer(const EngToken* lists) : _lists(lists), _ud(lists) {}

    void SetRules(EngRules rules) { _rules = rules; }
    // The tokens of input as spans of it, an address tagged addressTag; the
    // tokenizer's empty pieces (see EngToken::TokenSpans) kept with keepEmpty.
    void TokenSpans(const std::string& input, int addressTag, bool keepEmpty, std::vector<Span>& tokens);

private:
    // Each token cut at the em dashes that have an ASCII letter or digit on both sides.
    void SplitDashes(const std::string& input, std::vector<Span>& tokens);

    const EngToken* _lists;
    EngUdToken _ud;
    EngRules _rules = EngRules::None;
    EngWebAddresses _addresses;
    std::vector<Span> _cut;
};

}  // namespace tarnel::detail

#endif

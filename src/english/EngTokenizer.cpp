/*
 * Produces the final tokens of a line under the chosen rules. The spans come from the list
 * tokenizer or the Ud one, and empty pieces are dropped on request under every rule. Web and Ud
 * then join addresses; Web cuts em dashes before that, since a later cut could divide a joined
 * address.
 */
#include "english/EngTokenizer.h"

#include <string_view>

#include "english/EngText.h"

namespace tarnel::detail {

namespace {

const char kEmDash[] = "\xE2\x80\x94";
const size_t kEmDashLength = 3;

}  // namespace

void EngTokenizer::TokenSpans(const std::string& input, int addressTag, bool keepEmpty, std::vector<Span>& tokens) {
    if (_rules == EngRules::Ud) {
        _ud.TokenSpans(input, tokens);
    } else {
        _lists->TokenSpans(input, tokens);
    }
    if (!keepEmpty) {
        // Compacts in place: kept never passes the element being read.
        size_t kept = 0;
        for (const Span& span : tokens) {
            if (span.begin != span.end) tokens[kept++] = span;
        }
        tokens.resize(kept);
    }
    if (_rules == EngRules::None) return;
    if (_rules == EngRules::Web) SplitDashes(input, tokens);
    _addresses.Find(input, addressTag);
    if (!_addresses.Empty()) _addresses.Join(tokens);
}

void EngTokenizer::SplitDashes(const std::string& input, std::vector<Span>& tokens) {
    if (input.find(kEmDash) == std::string::npos) return;
    _cut.clear();
    for (const Span& token : tokens) {
        const std::string_view text(input.data() + token.begin, token.end - token.begin);
        size_t from = 0;
        for (size_t pos = text.find(kEmDash); pos != std::string_view::npos; pos = text.find(kEmDash, pos + 1)) {
            const size_t after = pos + kEmDashLength;
            // The bounds tests must precede the byte reads. In "yes—no" the dash is at 3 and after
            // is 6, which gives the spans 0 to 3, 3 to 6 and 6 to 8. A skipped dash leaves from
            // alone and stays inside its piece.
            if (pos == 0 || after >= text.size() || !IsAsciiAlnum(text[pos - 1]) || !IsAsciiAlnum(text[after])) {
                continue;
            }
            _cut.push_back(Span{token.begin + from, token.begin + pos, token.tag});
            _cut.push_back(Span{token.begin + pos, token.begin + after, token.tag});
            from = after;
        }
        _cut.push_back(Span{token.begin + from, token.end, token.tag});
    }
    tokens.swap(_cut);
}

}  // namespace tarnel::detail

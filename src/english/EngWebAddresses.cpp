/*
 * Scans text for URLs and e-mail addresses, then merges that list into a token list in one
 * parallel pass. Find must run before Join, since Join reads the spans it left in _found. Both
 * lists must be in ascending order, because neither index ever moves back.
 */
#include "english/EngWebAddresses.h"

#include <cstring>

#include "util/WebAddresses.h"

namespace tarnel::detail {

void EngWebAddresses::Find(const std::string& text, int tag) {
    _found.clear();
    const void* zero = std::memchr(text.data(), '\0', text.size());
    const size_t end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text.data()) : text.size();
    // The zero byte ends an address too, so none runs past end.
    for (size_t pos = 0; pos < end;) {
        size_t length = UrlLength(text, pos, WwwCase::Uniform);
        if (length == 0) length = EmailLength(text, pos);
        if (length > 0) _found.push_back(Span{pos, pos + length, tag});
        pos += length == 0 ? 1 : length;
    }
}

void EngWebAddresses::Join(std::vector<Span>& tokens) {
    _joined.clear();
    size_t a = 0;
    bool placed = false;
    for (const Span& token : tokens) {
        size_t from = token.begin;
        while (a < _found.size() && _found[a].begin < token.end) {
            const Span& address = _found[a];
            if (address.end <= from) {
                ++a;
                placed = false;
                continue;
            }
            // With address [5,20), tokens [4,8) and [8,21) become [4,5), [5,20) and [20,21);
            // placed stops the second token from adding the address again.
            if (from < address.begin) _joined.push_back(Span{from, address.begin, token.tag});
            if (!placed) _joined.push_back(address);
            placed = true;
            from = address.end;
            // The address reaches into the next token, so a stays on it.
            if (address.end > token.end) break;
            ++a;
            placed = false;
        }
        if (from < token.end) _joined.push_back(Span{from, token.end, token.tag});
    }
    tokens.swap(_joined);
}

}  // namespace tarnel::detail

#include "english/EngWebAddresses.h"

#include <cstring>

namespace tarnel::detail {

namespace {

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }
bool IsLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
// Brackets and quotes end a URL, as white space and bytes above ASCII do.
bool IsUrlByte(char c) { return c > ' ' && c < 0x7F && std::strchr("\"'<>()[]{}`\\^|", c) == nullptr; }
bool IsLocalByte(char c) { return IsAlnum(c) || std::strchr("._%+-", c) != nullptr; }

// The length of a URL at pos, without the punctuation that ends a sentence; 0 for none.
size_t UrlLength(const std::string& text, size_t pos, size_t end) {
    size_t body = pos;
    if (end - pos > 4 && (text.compare(pos, 4, "www.") == 0 || text.compare(pos, 4, "WWW.") == 0)) {
        body = pos + 4;
    } else {
        while (body < end && body - pos < 10 && IsLetter(text[body])) ++body;
        if (body == pos || end - body < 3 || text.compare(body, 3, "://") != 0) return 0;
        body += 3;
    }
    size_t stop = body;
    while (stop < end && IsUrlByte(text[stop])) ++stop;
    while (stop > body && std::strchr(".,;:!?", text[stop - 1]) != nullptr) --stop;
    return stop > body ? stop - pos : 0;
}

// The length of local@host.tld at pos, the last label two letters or more; 0 for none.
size_t EmailLength(const std::string& text, size_t pos, size_t end) {
    size_t at = pos;
    while (at < end && IsLocalByte(text[at])) ++at;
    if (at == end || text[at] != '@') return 0;
    size_t valid = 0;
    size_t dots = 0;
    for (size_t k = at + 1; k < end && IsAlnum(text[k]);) {
        const size_t label = k;
        bool letters = true;
        while (k < end && (IsAlnum(text[k]) || (text[k] == '-' && k + 1 < end && IsAlnum(text[k + 1])))) {
            letters = letters && IsLetter(text[k]);
            ++k;
        }
        if (dots > 0 && letters && k - label >= 2) valid = k;
        if (k + 1 >= end || text[k] != '.' || !IsAlnum(text[k + 1])) break;
        ++k;
        ++dots;
    }
    return valid == 0 ? 0 : valid - pos;
}

}  // namespace

void EngWebAddresses::Find(const std::string& text, int tag) {
    _found.clear();
    const void* zero = std::memchr(text.data(), '\0', text.size());
    const size_t end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text.data()) : text.size();
    for (size_t pos = 0; pos < end;) {
        const char before = pos == 0 ? ' ' : text[pos - 1];
        size_t length = 0;
        if (IsLetter(text[pos]) && !IsAlnum(before)) length = UrlLength(text, pos, end);
        if (length == 0 && IsAlnum(text[pos]) && !IsLocalByte(before)) length = EmailLength(text, pos, end);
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
            if (from < address.begin) _joined.push_back(Span{from, address.begin, token.tag});
            if (!placed) _joined.push_back(address);
            placed = true;
            from = address.end;
            if (address.end > token.end) break;
            ++a;
            placed = false;
        }
        if (from < token.end) _joined.push_back(Span{from, token.end, token.tag});
    }
    tokens.swap(_joined);
}

}  // namespace tarnel::detail

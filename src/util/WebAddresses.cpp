#include "util/WebAddresses.h"

#include <cstring>

namespace tarnel::detail {

namespace {

bool IsLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool IsAlnum(char c) { return (c >= '0' && c <= '9') || IsLetter(c); }
// Brackets and quotes end a URL, as white space and bytes above ASCII do.
bool IsUrlByte(char c) { return c > ' ' && c < 0x7F && std::strchr("\"'<>()[]{}`\\^|", c) == nullptr; }
bool IsUrlTrailer(char c) { return std::strchr(".,;:!?", c) != nullptr; }

char ByteAt(const std::string& text, size_t pos) { return pos < text.size() ? text[pos] : '\0'; }

bool IsWww(const std::string& text, size_t pos, WwwCase wwwCase) {
    if (wwwCase == WwwCase::Uniform) return text.compare(pos, 4, "www.") == 0 || text.compare(pos, 4, "WWW.") == 0;
    for (size_t k = pos; k < pos + 3; ++k) {
        if ((ByteAt(text, k) | 0x20) != 'w') return false;
    }
    return ByteAt(text, pos + 3) == '.';
}

// The length of www. or scheme:// at pos; 0 for neither.
size_t PrefixLength(const std::string& text, size_t pos, WwwCase wwwCase) {
    if (IsWww(text, pos, wwwCase)) return 4;
    size_t colon = pos;
    while (colon - pos < 10 && IsLetter(ByteAt(text, colon))) ++colon;
    if (colon == pos || text.compare(colon, 3, "://") != 0) return 0;
    return colon + 3 - pos;
}

// The length of the host name at pos: labels of letters, digits and inner
// hyphens joined by dots, the last of two letters or more; 0 for none.
size_t HostLength(const std::string& text, size_t pos) {
    size_t k = pos;
    size_t valid = 0;
    size_t dots = 0;
    while (IsAlnum(ByteAt(text, k))) {
        const size_t label = k;
        bool letters = true;
        while (IsAlnum(ByteAt(text, k)) || (ByteAt(text, k) == '-' && IsAlnum(ByteAt(text, k + 1)))) {
            letters = letters && IsLetter(ByteAt(text, k));
            ++k;
        }
        if (dots > 0 && letters && k - label >= 2) valid = k - pos;
        if (ByteAt(text, k) != '.' || !IsAlnum(ByteAt(text, k + 1))) break;
        ++k;
        ++dots;
    }
    return valid;
}

}  // namespace

bool IsEmailLocalByte(char c) { return IsAlnum(c) || (c != '\0' && std::strchr("._%+-", c) != nullptr); }

size_t UrlLength(const std::string& text, size_t pos, WwwCase wwwCase) {
    if (pos >= text.size() || !IsLetter(text[pos]) || (pos > 0 && IsAlnum(text[pos - 1]))) return 0;
    const size_t body = pos + PrefixLength(text, pos, wwwCase);
    if (body == pos) return 0;
    size_t stop = body;
    while (IsUrlByte(ByteAt(text, stop))) ++stop;
    while (stop > body && IsUrlTrailer(text[stop - 1])) --stop;
    return stop > body ? stop - pos : 0;
}

size_t EmailLength(const std::string& text, size_t pos) {
    if (!IsAlnum(ByteAt(text, pos)) || (pos > 0 && IsEmailLocalByte(text[pos - 1]))) return 0;
    size_t at = pos;
    while (IsEmailLocalByte(ByteAt(text, at))) ++at;
    if (ByteAt(text, at) != '@') return 0;
    const size_t host = HostLength(text, at + 1);
    return host == 0 ? 0 : at + 1 + host - pos;
}

}  // namespace tarnel::detail

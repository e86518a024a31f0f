#ifndef TARNEL_UTIL_WEBADDRESSES_H
#define TARNEL_UTIL_WEBADDRESSES_H

#include <cstddef>
#include <string>

namespace tarnel::detail {

// URLs (scheme://... and www. hosts) and e-mail addresses (local@host.tld)
// as text on the web writes them. Only ASCII makes one up: a byte above
// ASCII, a zero byte or the end of text ends it, so text of wider
// characters may come as one byte a character, '\0' for each wide one.

// How the host prefix www. may be written: any mix of cases, or all in one case.
enum class WwwCase { Any, Uniform };

// The length of the URL at pos, without the punctuation that ends a
// sentence; 0 for none, and none right after an ASCII letter or digit.
size_t UrlLength(const std::string& text, size_t pos, WwwCase wwwCase);
// The length of the e-mail address at pos, its host's last label of two
// letters or more; 0 for none, and none right after a byte that an
// address's local part may hold.
size_t EmailLength(const std::string& text, size_t pos);
// A byte that the local part of an address (before its @) may hold.
bool IsEmailLocalByte(char c);

}  // namespace tarnel::detail

#endif

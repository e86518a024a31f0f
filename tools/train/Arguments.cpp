/*
 * Splits the words of a subcommand into options and positional words, then reads option values as
 * text, integers or numbers. Parse fills both stores, and the getters only look things up, so they
 * mean something only after Parse has returned true. The numeric getters first set their result to
 * the fallback and report absence as success, so false is left for a value that was given but does
 * not fit.
 */
#include "Arguments.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace tarnel::detail {

// Stops at the first bad word, leaving the words before it stored. Unlisted "--name" words are
// errors, while an unlisted "-x" is kept as a positional word.
bool Arguments::Parse(const std::vector<std::string>& words, const std::vector<std::string>& optionNames) {
    const auto listed = [&optionNames](const std::string& name) {
        return std::find(optionNames.begin(), optionNames.end(), name) != optionNames.end();
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A one-letter option such as -e counts only where it is listed:
        // elsewhere the word is a file name.
        const bool shortOption = word.size() == 2 && word[0] == '-' && word[1] != '-' && listed(word.substr(1));
        // A word shorter than two characters, such as "-", is positional too.
        if (!shortOption && (word.size() < 2 || word.compare(0, 2, "--") != 0)) {
            _positional.push_back(word);
            continue;
        }
        const std::string name = word.substr(shortOption ? 1 : 2);
        if (!listed(name)) {
            std::cerr << "Unknown option " << word << std::endl;
            return false;
        }
        if (i + 1 >= words.size()) {
            std::cerr << "Option " << word << " needs a value" << std::endl;
            return false;
        }
        // The next word is taken whatever it looks like, so a value may itself start with "--" or
        // be negative. A repeated option keeps its last value.
        _options[name] = words[++i];
    }
    return true;
}

bool Arguments::Has(const std::string& name) const { return _options.count(name) != 0; }

std::string Arguments::GetString(const std::string& name, const std::string& fallback) const {
    const auto found = _options.find(name);
    return found == _options.end() ? fallback : found->second;
}

// The fallback is returned as it is, without a check against minimum.
bool Arguments::GetInt(const std::string& name, int fallback, int minimum, int& value) const {
    value = fallback;
    const auto found = _options.find(name);
    if (found == _options.end()) {
        return true;
    }
    const std::string& text = found->second;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error has to be
    // removed first.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    // For "12x" parsing stops at "x", so *end is not the terminator. Empty text would pass that
    // test with the value 0 and is refused by itself. The bound INT_MAX matters where long is
    // wider than int, as the cast below would change the number.
    if (text.empty() || *end != '\0' || errno != 0 || number < minimum || number > INT_MAX) {
        std::cerr << "--" << name << " needs an integer of at least " << minimum << ", not \"" << text << "\""
                  << std::endl;
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// The option must be present, since the lookup is dereferenced unchecked; the callers test Has
// first.
bool Arguments::GetNumber(const std::string& name, double& value) const {
    const std::string& text = _options.find(name)->second;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // strtod accepts "inf" and "nan" without an error, hence the isfinite test.
    return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool Arguments::GetPositive(const std::string& name, double fallback, double& value) const {
    value = fallback;
    if (!Has(name)) {
        return true;
    }
    // After a failure value may hold the rejected number instead of the fallback.
    if (!GetNumber(name, value) || value <= 0.0) {
        std::cerr << "--" << name << " needs a number above 0, not \"" << GetString(name, "") << "\"" << std::endl;
        return false;
    }
    return true;
}

bool Arguments::GetFraction(const std::string& name, double fallback, double& value) const {
    value = fallback;
    if (!Has(name)) {
        return true;
    }
    // Both ends are allowed: 0 and 1 pass, 1.01 does not.
    if (!GetNumber(name, value) || value < 0.0 || value > 1.0) {
        std::cerr << "--" << name << " needs a number from 0 to 1, not \"" << GetString(name, "") << "\""
                  << std::endl;
        return false;
    }
    return true;
}

bool Arguments::RequireCorpus() const {
    if (!_positional.empty()) return true;
    std::cerr << "No corpus given" << std::endl;
    return false;
}

bool Arguments::Require(const std::string& name) const {
    if (Has(name)) {
        return true;
    }
    std::cerr << "Missing --" << name << std::endl;
    return false;
}

}  // namespace tarnel::detail

/*
 * Turns the command line into the settings of a run and builds the usage text. Parse walks argv in
 * pairs of name and value and gives each to SetOption, which checks numbers through NumberOption
 * and stores sizes in bytes. Fields are written during the walk, so after an error some may
 * already hold new values.
 */
#include "ServeOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "ServePage.h"

namespace tarnel::service {

namespace {

const int kMaxThreads = 1024;
const long kMaxBodyMb = 1024;
// The usage text: the synopsis goes on under its first option, and the
// meanings of the options start in one column.
const size_t kSynopsisIndent = 20;
const size_t kOptionWidth = 15;

// A whole decimal number in [low, high]; false for anything else.
bool ReadNumber(const std::string& text, long low, long high, long& number) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtol reports overflow through errno and does not reset it on success, so it is cleared
    // first. The digits-only test has already ruled out signs, blanks and trailing text.
    errno = 0;
    number = std::strtol(text.c_str(), nullptr, 10);
    return errno == 0 && number >= low && number <= high;
}

bool NumberOption(const std::string& option, const std::string& value, long low, long high, long& number,
                  std::string& message) {
    if (ReadNumber(value, low, high, number)) return true;
    message = option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
              ", not \"" + value + "\"";
    return false;
}

// Whether the man page lists option (a name such as --port).
bool IsKnownOption(const std::string& option) {
    return std::any_of(std::begin(page::serve::kOptions), std::end(page::serve::kOptions),
                       [&](const page::serve::PageOption& known) { return option == known.name; });
}

}  // namespace

// The synopsis and the options come from the man page.
std::string ServeOptions::Usage() {
    std::string text = std::string("Usage: ") + page::serve::kSynopsis[0] + "\n";
    for (size_t i = 1; i < std::size(page::serve::kSynopsis); ++i) {
        text += std::string(kSynopsisIndent, ' ') + page::serve::kSynopsis[i] + "\n";
    }
    for (const page::serve::PageOption& option : page::serve::kOptions) {
        const std::string name = option.name;
        // Pads the name to 15 columns, so "--port" gets 9 blanks. A name must not be longer than
        // that, since the unsigned difference would wrap round.
        text += "  " + name + std::string(kOptionWidth - name.size(), ' ') + option.summary + "\n";
    }
    return text + "Open http://HOST:PORT/ in a browser; POST JSON to /v1/analyze.\n";
}

ServeOptions::Outcome ServeOptions::Parse(int argc, const char* const* argv, std::string& message) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1. The cap
    // of 64 holds for this default only, as --threads accepts up to 1024.
    threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "-h" || option == "--help") return Outcome::Help;
        if (i + 1 >= argc) {
            message = IsKnownOption(option) ? option + " needs a value" : "unknown option " + option;
            return Outcome::Error;
        }
        // The next argument is the value whatever it looks like, so "--host -h" sets the host to
        // "-h". A repeated option overwrites the earlier one.
        if (!SetOption(option, argv[++i], message)) return Outcome::Error;
    }
    // Compared after the loop, so the order of the options does not matter: --max-body-mb 1 with
    // --max-line-kb 2048 gives 2097152 against 1048576 bytes and is refused.
    if (maxLineBytes > maxBodyBytes) {
        message = "--max-line-kb must not exceed --max-body-mb";
        return Outcome::Error;
    }
    return Outcome::Run;
}

bool ServeOptions::SetOption(const std::string& option, const std::string& value, std::string& message) {
    long number = 0;
    if (option == "--host") {
        host = value;
    } else if (option == "--data") {
        dataDir = value;
    } else if (option == "--lexicon") {
        lexicon = value;
    } else if (option == "--port") {
        if (!NumberOption(option, value, 0, 65535, number, message)) return false;
        port = static_cast<int>(number);
    } else if (option == "--threads") {
        if (!NumberOption(option, value, 1, kMaxThreads, number, message)) return false;
        threads = static_cast<int>(number);
    } else if (option == "--max-body-mb") {
        if (!NumberOption(option, value, 1, kMaxBodyMb, number, message)) return false;
        maxBodyBytes = static_cast<size_t>(number) << 20;
    } else if (option == "--max-line-kb") {
        // 1024 << 10 is 1048576 KB, the same ceiling in bytes as for the body.
        if (!NumberOption(option, value, 1, kMaxBodyMb << 10, number, message)) return false;
        maxLineBytes = static_cast<size_t>(number) << 10;
    } else {
        message = "unknown option " + option;
        return false;
    }
    return true;
}

}  // namespace tarnel::service

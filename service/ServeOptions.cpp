#include "ServeOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

namespace tarnel::service {

namespace {

const int kMaxThreads = 1024;
const long kMaxBodyMb = 1024;

// A whole decimal number in [low, high]; false for anything else.
bool ReadNumber(const std::string& text, long low, long high, long& number) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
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

}  // namespace

const char* ServeOptions::Usage() {
    return "Usage: tarnel-serve [--host 127.0.0.1] [--port 8080] [--data DIR] [--threads N]\n"
           "                    [--max-body-mb 8] [--max-line-kb 64] [--lexicon FILE]\n"
           "  --host         address to listen on (default 127.0.0.1, this machine only)\n"
           "  --port         port to listen on; 0 picks a free one (default 8080)\n"
           "  --data         model directory (default: data/ here, else the installed models)\n"
           "  --threads      worker threads, one analyser each (default: the number of cores)\n"
           "  --max-body-mb  largest request body in MB (default 8)\n"
           "  --max-line-kb  longest line of a request in KB (default 64)\n"
           "  --lexicon      likely words for the segmentation, UTF-8 (the format of tarnel -l)\n"
           "Open http://HOST:PORT/ in a browser; POST JSON to /v1/analyze.\n";
}

ServeOptions::Outcome ServeOptions::Parse(int argc, const char* const* argv, std::string& message) {
    threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "-h" || option == "--help") return Outcome::Help;
        if (i + 1 >= argc) {
            message = option.compare(0, 2, "--") == 0 ? option + " needs a value" : "unknown option " + option;
            return Outcome::Error;
        }
        if (!SetOption(option, argv[++i], message)) return Outcome::Error;
    }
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
        if (!NumberOption(option, value, 1, kMaxBodyMb << 10, number, message)) return false;
        maxLineBytes = static_cast<size_t>(number) << 10;
    } else {
        message = "unknown option " + option;
        return false;
    }
    return true;
}

}  // namespace tarnel::service

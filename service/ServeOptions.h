#ifndef TARNEL_SERVICE_SERVEOPTIONS_H
#define TARNEL_SERVICE_SERVEOPTIONS_H

#include <cstddef>
#include <string>

namespace tarnel::service {

// The command line of tarnel-serve, whose options man/tarnel-serve.md lists.
class ServeOptions {
public:
    enum class Outcome { Run, Help, Error };

    // Reads argv; on Error, message says what is wrong.
    Outcome Parse(int argc, const char* const* argv, std::string& message);

    // The synopsis and the options of the man page, for -h and after an error.
    static std::string Usage();

    std::string host = "127.0.0.1";
    // 0 picks any free port; the program prints the one it got.
    int port = 8080;
    // "" means the library's default directory.
    std::string dataDir;
    // A UTF-8 file of likely words (the format of tarnel -l); "" for none.
    std::string lexicon;
    int threads = 0;
    size_t maxBodyBytes = 8u << 20;
    size_t maxLineBytes = 64u << 10;

private:
    bool SetOption(const std::string& option, const std::string& value, std::string& message);
};

}  // namespace tarnel::service

#endif

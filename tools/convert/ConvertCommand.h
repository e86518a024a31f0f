#ifndef TARNEL_TOOLS_CONVERT_CONVERTCOMMAND_H
#define TARNEL_TOOLS_CONVERT_CONVERTCOMMAND_H

#include <string>
#include <vector>

namespace tarnel::detail {

// The subcommands of tarnel-convert, each turning a text model into the
// binary form that the analysers load fastest.
class ConvertCommand {
public:
    static const int kOk = 0;
    static const int kFailed = 1;
    static const int kUsage = 2;

    // Runs the subcommand named by argv[1]; on a usage error prints the usage text.
    static int Run(int argc, char** argv);
    static std::string Usage();

    // A fault throws a FormatError or a WriteError.
    static void ConvertMe(const std::vector<std::string>& args);
    static void ConvertLm(const std::vector<std::string>& args);
};

}  // namespace tarnel::detail

#endif

#include <ctime>
#include <exception>
#include <iostream>
#include <string>

#include "app/ZLPEngPos.h"
#include "app/ZLPSegPos.h"
#include "model/Common.h"

namespace Tarnel {
namespace {

// The shell sees this as 255.
const int kExitFailure = -1;
const int kExitSuccess = 0;
// The processor clock ticks a million times per second on every supported platform.
const double kClockTicksPerSecond = 1000000.0;

const char* const kUsage =
    "\t\n"
    "\tUsage : tarnel -i inputfile -o outputfile -t [option]\n"
    "\toption\t\tmeaning\n"
    "\t-i\t\tinputfile\n"
    "\t-o\t\toutputfile\n"
    "\t-t\t\ttask: seg/segpos/tok/tokpos\n"
    "\t\t\t    seg(default)        : Chinese word segmentation\n"
    "\t\t\t    segpos              : Chinese word segmentation and pos tagging\n"
    "\t\t\t    pos                 : Chinese pos tagging\n"
    "\t\t\t    tok                 : English tokenize\n"
    "\t\t\t    tokpos              : English tokenize and pos tagging\n"
    "\t-v\t\tshow the version and exit\n"
    "\t-h\t\tprint this message and exit\n"
    "\t";

struct Arguments {
    std::string input;
    std::string output;
    std::string task;
};

enum class RunOutcome { InitializeFailed, FileFailed, Succeeded };

void PrintUsage() { std::cerr << kUsage << std::endl; }

void PrintVersion() { std::cerr << "\n" << g_version << std::endl; }

// Walks the arguments as (option, value) pairs. Returns false when the
// program must stop: the usage text or the version has then been printed.
bool ParseArguments(int argc, char** argv, Arguments& args) {
    if (argc <= 1) {
        PrintUsage();
        return false;
    }
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "-i") {
            if (hasValue) args.input = argv[i + 1];
        } else if (option == "-o") {
            if (hasValue) args.output = argv[i + 1];
        } else if (option == "-t") {
            if (hasValue) args.task = argv[i + 1];
        } else {
            if (option == "-v") {
                PrintVersion();
            } else {
                PrintUsage();
            }
            return false;
        }
    }
    if (args.input.empty() || args.output.empty()) {
        PrintUsage();
        return false;
    }
    if (args.task.empty()) args.task = "seg";
    return true;
}

bool IsEnglishTask(const std::string& task) { return task == "tok" || task == "tokpos"; }

void PrintInitializeError() { std::cerr << "Initialize error" << std::endl; }

// "segpos", "pos" and every other task value, "seg" included.
RunOutcome RunChinese(Arguments& args) {
    const bool withPos = args.task == "segpos" || args.task == "pos";
    ZLPSegPos pipeline;
    if (!pipeline.Initialize(withPos)) {
        PrintInitializeError();
        return RunOutcome::InitializeFailed;
    }
    const bool done = args.task == "pos" ? pipeline.PosFile(args.input, args.output)
                                         : pipeline.SegPosFile(args.input, args.output, withPos);
    return done ? RunOutcome::Succeeded : RunOutcome::FileFailed;
}

RunOutcome RunEnglish(Arguments& args) {
    const bool withPos = args.task == "tokpos";
    ZLPEngPos pipeline;
    if (!pipeline.Initialize(withPos)) {
        PrintInitializeError();
        return RunOutcome::InitializeFailed;
    }
    const bool done = withPos ? pipeline.EngTagFile(args.input, args.output, false)
                              : pipeline.EngTokenFile(args.input, args.output);
    return done ? RunOutcome::Succeeded : RunOutcome::FileFailed;
}

void PrintElapsed(std::clock_t start) {
    const double seconds = (std::clock() - start) / kClockTicksPerSecond;
    std::cout << "It takes " << seconds << " secs." << std::endl;
}

int RunTask(Arguments& args) {
    const std::clock_t start = std::clock();
    std::cerr << g_copyright << g_version << std::endl;
    const RunOutcome outcome = IsEnglishTask(args.task) ? RunEnglish(args) : RunChinese(args);
    if (outcome == RunOutcome::InitializeFailed) return kExitFailure;
    PrintElapsed(start);
    return outcome == RunOutcome::Succeeded ? kExitSuccess : kExitFailure;
}

int Main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) return kExitFailure;
    try {
        return RunTask(args);
    } catch (const std::exception& error) {
        // Models are loaded whole; running out of memory must not end in an abort.
        std::cerr << "Error: " << error.what() << std::endl;
        return kExitFailure;
    }
}

}  // namespace
}  // namespace Tarnel

int main(int argc, char** argv) { return Tarnel::Main(argc, argv); }

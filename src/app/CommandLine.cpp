#include "app/CommandLine.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>

#include "TarnelPage.h"
#include "model/Common.h"
#include "app/FileRun.h"
#include "pipeline/ModelLoading.h"
#include "tarnel/ModelSet.h"
#include "tarnel/Task.h"
#include "tarnel/UserDictionary.h"
#include "tarnel/UserLexicon.h"

namespace tarnel::app {
namespace {

// The shell sees this as 255.
const int kExitFailure = -1;
const int kExitSuccess = 0;
// The processor clock ticks a million times per second on every supported platform.
const double kClockTicksPerSecond = 1000000.0;
const int kMaxThreads = 256;
// The option lines after -h start at the first tab stop; a name shorter than
// a tab takes two tabs to reach the column of the meanings.
const size_t kTabWidth = 8;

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

const char* const kDefaultModels = "data/";

struct Arguments {
    std::string input;
    std::string output;
    std::string task;
    std::string encoding;
    std::string modelDir;
    std::string threads;
    std::string userDict;
    std::string userLexicon;
    std::string granularity;
    std::string rules;
    std::string script;
    std::string unit;
    std::string keywordCount;
};

enum class RunOutcome { InitializeFailed, FileFailed, Succeeded };

// The options after -h, one line each, come from the man page.
void PrintUsage() {
    std::cerr << kUsage << std::endl;
    for (const page::command_line::PageOption& option : page::command_line::kExtensionOptions) {
        const bool shortName = std::string(option.name).size() < kTabWidth;
        std::cerr << "\t" << option.name << (shortName ? "\t\t" : "\t") << option.summary << "\n";
    }
    std::cerr << std::flush;
}

void PrintVersion() { std::cerr << "\n" << detail::kVersionText << std::endl; }

// Walks the arguments as (option, value) pairs. Returns false when the
// program must stop: the usage text or the version has then been printed.
bool ParseArguments(int argc, char** argv, Arguments& args) {
    if (argc <= 1) {
        PrintUsage();
        return false;
    }
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        std::string ignored;
        std::string* value = option == "-i"   ? &args.input
                             : option == "-o" ? &args.output
                             : option == "-t" ? &args.task
                             : option == "-e" ? &args.encoding
                             : option == "-d" ? &args.modelDir
                             : option == "-j" ? &args.threads
                             : option == "-u" ? &args.userDict
                             : option == "-l" ? &args.userLexicon
                             : option == "-g" ? &args.granularity
                             : option == "-r" ? &args.rules
                             : option == "-s" ? &args.script
                             : option == "-b" ? &args.unit
                             : option == "-k" ? &args.keywordCount
                                              : nullptr;
        if (value == nullptr) {
            if (option == "-v") {
                PrintVersion();
            } else {
                PrintUsage();
            }
            return false;
        }
        if (i + 1 < argc) *value = argv[i + 1];
    }
    if (args.input.empty() || args.output.empty()) {
        PrintUsage();
        return false;
    }
    if (args.task.empty()) args.task = "seg";
    return true;
}

// The task called name, and seg for every other value.
tarnel::Task TaskOf(const std::string& name) {
    tarnel::Task task = tarnel::Task::Seg;
    tarnel::TaskByName(name, task);
    return task;
}

bool ParseEncoding(const std::string& name, tarnel::Encoding& encoding) {
    if (name.empty() || name == "gbk" || name == "GBK") {
        encoding = tarnel::Encoding::Gbk;
        return true;
    }
    if (name == "utf8" || name == "utf-8" || name == "UTF-8" || name == "UTF8") {
        encoding = tarnel::Encoding::Utf8;
        return true;
    }
    std::cerr << "Unknown encoding: " << name << " (use gbk or utf8)" << std::endl;
    return false;
}

bool ParseThreads(const std::string& text, int& threads) {
    if (text.empty()) {
        threads = 1;
        return true;
    }
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 1 || value > kMaxThreads) {
        std::cerr << "Wrong number of threads: " << text << " (use 1 to " << kMaxThreads << ")" << std::endl;
        return false;
    }
    threads = static_cast<int>(value);
    return true;
}

// "line" (or nothing), "para" or "file".
bool ParseUnit(const std::string& name, InputUnit& unit) {
    unit = InputUnit::Line;
    if (name.empty() || InputUnitByName(name, unit)) return true;
    std::cerr << "Unknown input unit: " << name << " (use line, para or file)" << std::endl;
    return false;
}

// A count of 0 or more (0 for every candidate); only keywords takes one.
bool ParseKeywordCount(const std::string& text, tarnel::Task task, size_t& count) {
    if (text.empty()) return true;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 0 || errno != 0) {
        std::cerr << "Wrong number of keywords: " << text << " (use 0 for all, or more)" << std::endl;
        return false;
    }
    if (task != tarnel::Task::Keywords) {
        std::cerr << "A keyword count (-k) serves only keywords." << std::endl;
        return false;
    }
    count = static_cast<size_t>(value);
    return true;
}

// "word" (or nothing) and "search"; only seg and segpos have a granularity.
bool ParseGranularity(const std::string& name, tarnel::Task task, tarnel::Granularity& granularity) {
    const bool search = name == "search";
    granularity = search ? tarnel::Granularity::Search : tarnel::Granularity::Word;
    if (!search && !name.empty() && name != "word") {
        std::cerr << "Unknown granularity: " << name << " (use word or search)" << std::endl;
        return false;
    }
    if (search && task != tarnel::Task::Seg && task != tarnel::Task::SegPos) {
        std::cerr << "The search granularity (-g search) serves only seg and segpos." << std::endl;
        return false;
    }
    return true;
}

// "web", "ud" or "none"; without a value web with UTF-8 and none with GBK, so
// that GBK runs keep every byte of the models' analysis.
bool ParseRules(const std::string& name, tarnel::Encoding encoding, tarnel::Rules& rules) {
    if (name.empty()) {
        rules = encoding == tarnel::Encoding::Utf8 ? tarnel::Rules::Web : tarnel::Rules::None;
        return true;
    }
    if (!tarnel::RulesByName(name, rules)) {
        std::cerr << "Unknown rules: " << name << " (use web, ud or none)" << std::endl;
        return false;
    }
    return true;
}

// "auto", "hans" or "hant"; by default auto for UTF-8 and hans for GBK,
// whose lines are analysed as they are, without the conversion.
bool ParseScript(const std::string& name, tarnel::Encoding encoding, tarnel::Script& script) {
    if (name.empty()) {
        script = encoding == tarnel::Encoding::Utf8 ? tarnel::Script::Auto : tarnel::Script::Hans;
    } else if (!tarnel::ScriptByName(name, script)) {
        std::cerr << "Unknown script: " << name << " (use auto, hans or hant)" << std::endl;
        return false;
    }
    return true;
}

// Writing the output over the input would empty the input before it is read.
bool SameFile(const std::string& input, const std::string& output) {
    if (input == "-" || output == "-") return false;
    struct stat in;
    struct stat out;
    if (stat(input.c_str(), &in) != 0 || stat(output.c_str(), &out) != 0) return false;
    return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

std::string ModelDirectory(const Arguments& args) {
    return args.modelDir.empty() ? tarnel::ModelSet::DefaultDirectory() : detail::AsDirectory(args.modelDir);
}

void WarnAboutEncoding(const FileRunSettings& run, const FileRunReport& report) {
    if (run.encoding == tarnel::Encoding::Utf8 && report.invalidLines > 0) {
        std::cerr << "Warning: " << report.invalidLines << (report.invalidLines == 1 ? " line holds" : " lines hold")
                  << " bytes that are not UTF-8; they were passed through unchanged." << std::endl;
    }
}

// Runs load (a call that loads or checks models or user words); false,
// after "<what> error: " and the failure, when it throws LoadFailure.
template <class Load>
bool Loads(const char* what, Load load) {
    try {
        load();
    } catch (const tarnel::LoadFailure& failure) {
        std::cerr << what << " error: " << failure.Error().Describe() << std::endl;
        return false;
    }
    return true;
}

// A data/ folder of the working directory is taken for the models even when
// it holds something else: say how to reach the installed ones.
void PrintDataFolderHint() {
    std::cerr << "Hint: the models were looked for in data/ of the working directory; name their directory with -d,"
              << " such as -d " << tarnel::ModelSet::InstalledDirectory() << " for the installed models." << std::endl;
}

// The models of parts; nullptr when they cannot be loaded, after the
// loaders' messages (shown on standard error as they arise) and where the
// models were looked for.
std::shared_ptr<const tarnel::ModelSet> LoadModels(const std::string& modelDir, const tarnel::ModelParts& parts) {
    try {
        return tarnel::ModelSet::Load(modelDir, parts, &std::cerr);
    } catch (const tarnel::LoadFailure&) {
        std::cerr << "Initialize error" << std::endl;
        if (modelDir == kDefaultModels) {
            PrintDataFolderHint();
        } else {
            std::cerr << "Model directory: " << modelDir << std::endl;
        }
        return nullptr;
    }
}

RunOutcome RunTask(FileRunSettings& run, const std::string& modelDir, const Arguments& args) {
    tarnel::ModelParts parts = tarnel::ModelParts::For(run.task);
    parts.searchLexicon = run.granularity == tarnel::Granularity::Search;
    parts.sentences = parts.sentences || run.unit != InputUnit::Line;
    const std::shared_ptr<const tarnel::ModelSet> models = LoadModels(modelDir, parts);
    if (!models) return RunOutcome::InitializeFailed;
    tarnel::UserDictionary userWords;
    if (!args.userDict.empty()) {
        if (!Loads("User dictionary", [&] { userWords = tarnel::UserDictionary::Load(args.userDict, run.encoding); })) {
            return RunOutcome::InitializeFailed;
        }
        run.userWords = &userWords;
    }
    tarnel::UserLexicon userLexicon;
    if (!args.userLexicon.empty()) {
        if (!Loads("User lexicon", [&] { userLexicon = tarnel::UserLexicon::Load(args.userLexicon, run.encoding); })) {
            return RunOutcome::InitializeFailed;
        }
        run.userLexicon = &userLexicon;
    }
    FileRunReport report;
    bool done = false;
    // A tag the POS model lacks is found as the workers take the words.
    if (!Loads("User dictionary", [&] { done = RunFile(models, run, report); })) return RunOutcome::InitializeFailed;
    WarnAboutEncoding(run, report);
    return done ? RunOutcome::Succeeded : RunOutcome::FileFailed;
}

int Run(const Arguments& args) {
    FileRunSettings run;
    run.task = TaskOf(args.task);
    run.inPath = args.input;
    run.outPath = args.output;
    run.progressToStandardError = args.output == "-";
    if (!ParseEncoding(args.encoding, run.encoding) || !ParseThreads(args.threads, run.threads) ||
        !ParseGranularity(args.granularity, run.task, run.granularity) ||
        !ParseRules(args.rules, run.encoding, run.rules) ||
        !ParseScript(args.script, run.encoding, run.script) || !ParseUnit(args.unit, run.unit) ||
        !ParseKeywordCount(args.keywordCount, run.task, run.keywordCount)) {
        return kExitFailure;
    }
    if (!args.userDict.empty() && !tarnel::IsChinese(run.task)) {
        std::cerr << "A user dictionary (-u) serves only seg, segpos and pos." << std::endl;
        return kExitFailure;
    }
    if (!args.userLexicon.empty() && !tarnel::IsChinese(run.task)) {
        std::cerr << "A user lexicon (-l) serves only seg, segpos and pos." << std::endl;
        return kExitFailure;
    }
    if (SameFile(args.input, args.output)) {
        std::cerr << "Input and output are the same file: " << args.output << std::endl;
        return kExitFailure;
    }
    const std::clock_t start = std::clock();
    std::cerr << detail::kCopyrightText << detail::kVersionText << std::endl;
    const RunOutcome outcome = RunTask(run, ModelDirectory(args), args);
    if (outcome == RunOutcome::InitializeFailed) return kExitFailure;
    std::ostream& timing = run.progressToStandardError ? std::cerr : std::cout;
    timing << "It takes " << (std::clock() - start) / kClockTicksPerSecond << " secs." << std::endl;
    return outcome == RunOutcome::Succeeded ? kExitSuccess : kExitFailure;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) return kExitFailure;
    try {
        return Run(args);
    } catch (const std::exception& error) {
        // Models are loaded whole; running out of memory must not end in an abort.
        std::cerr << "Error: " << error.what() << std::endl;
        return kExitFailure;
    }
}

}  // namespace tarnel::app

#include "ConvertCommand.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iostream>

#include "CharClassCommand.h"
#include "ConvertPage.h"
#include "model/MeModel.h"
#include "model/Ngram.h"
#include "model/Vocab.h"
#include "util/FormatError.h"
#include "util/WriteError.h"

namespace tarnel::detail {

namespace {

// The longest n-grams the text reader stores, so every word of the file gets its index.
const int kLongestStoredOrder = 8;

struct Subcommand {
    const char* name;
    size_t arity;
    void (*run)(const std::vector<std::string>& args);
};

// Adding a subcommand is one row here and its entry, the arguments and the
// summary, under COMMANDS in the man page.
const Subcommand kSubcommands[] = {
    {"me", 2, ConvertCommand::ConvertMe},
    {"lm", 2, ConvertCommand::ConvertLm},
    {"charclass", 2, CharClassCommand::Run},
};

// The man page's entry of the subcommand: "NAME ARGUMENTS" and the summary.
page::convert::PageOption PageEntry(const Subcommand& command) {
    const std::string start = std::string(command.name) + " ";
    for (const page::convert::PageOption& entry : page::convert::kCommands) {
        if (std::string(entry.name).compare(0, start.size(), start) == 0) return entry;
    }
    return {command.name, ""};
}

// The arguments of the subcommand, as its man page entry names them.
std::string Arguments(const Subcommand& command) {
    const std::string entry = PageEntry(command).name;
    return entry.substr(std::min(entry.size(), std::string(command.name).size() + 1));
}

const Subcommand* FindSubcommand(const std::string& name) {
    for (const Subcommand& command : kSubcommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// The last argument of every subcommand is the file it writes; writing it
// over one of the inputs would destroy the model being converted.
bool OverwritesInput(const std::vector<std::string>& args) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        std::error_code error;
        if (std::filesystem::equivalent(args[i], args.back(), error)) {
            std::cerr << "tarnel-convert: the output " << args.back() << " is the input " << args[i] << std::endl;
            return true;
        }
    }
    return false;
}

int UsageError(const std::string& problem) {
    std::cerr << problem << std::endl << ConvertCommand::Usage();
    return ConvertCommand::kUsage;
}

// A subcommand throws its fault; its message is printed here.
int RunConversion(const Subcommand& command, const std::vector<std::string>& args) {
    try {
        command.run(args);
    } catch (const FormatError& fault) {
        std::cerr << fault.what() << std::flush;
        return ConvertCommand::kFailed;
    } catch (const WriteError& fault) {
        std::cerr << fault.what() << std::flush;
        return ConvertCommand::kFailed;
    }
    return ConvertCommand::kOk;
}

}  // namespace

std::string ConvertCommand::Usage() {
    std::vector<std::string> synopses;
    size_t width = 0;
    for (const Subcommand& command : kSubcommands) {
        synopses.push_back(std::string("  ") + PageEntry(command).name);
        width = std::max(width, synopses.back().size());
    }
    std::string text = std::string("usage: ") + page::convert::kSynopsis[0] + "\n";
    for (size_t i = 0; i < synopses.size(); ++i) {
        text += synopses[i] + std::string(width + 2 - synopses[i].size(), ' ') + PageEntry(kSubcommands[i]).summary +
                "\n";
    }
    text += "Exit status: 0 converted, 1 conversion failed, 2 usage error.\n";
    return text;
}

int ConvertCommand::Run(int argc, char** argv) {
    if (argc < 2) return UsageError("tarnel-convert: no command given");
    const std::string name = argv[1];
    if (name == "-h" || name == "--help") {
        std::cout << Usage();
        return kOk;
    }
    const Subcommand* command = FindSubcommand(name);
    if (command == nullptr) return UsageError("tarnel-convert: unknown command " + name);
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (args.size() != command->arity) {
        return UsageError(std::string("tarnel-convert ") + command->name + ": expected " + Arguments(*command));
    }
    if (OverwritesInput(args)) return kFailed;
    return RunConversion(*command, args);
}

void ConvertCommand::ConvertMe(const std::vector<std::string>& args) {
    MeModel model;
    model.ConvertToBinaryModel(args[0], args[1]);
}

void ConvertCommand::ConvertLm(const std::vector<std::string>& args) {
    Vocab vocab;
    Ngram model(&vocab, kLongestStoredOrder);
    model.ConvertToBinaryFile(args[0], args[1], std::cerr);
}

}  // namespace tarnel::detail

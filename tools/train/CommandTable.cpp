/*
 * Picks a subcommand from a table by name and runs it with the remaining words. Usage text is
 * looked up in the man page's synopsis lines, so the table holds no text of its own. The
 * subcommand's status is returned unchanged.
 */
#include "CommandTable.h"

#include <iostream>
#include <string>

#include "TrainPage.h"

namespace tarnel::detail {

namespace {

// The man page's synopsis line of the subcommand.
std::string UsageOf(const char* name) {
    // The trailing space makes the whole name match: "tarnel-train dict " is no prefix of a line
    // for a longer name that starts with "dict".
    const std::string start = std::string("tarnel-train ") + name + " ";
    for (const char* synopsis : page::train::kSynopsis) {
        if (std::string(synopsis).compare(0, start.size(), start) == 0) return synopsis;
    }
    // Without a synopsis line the bare command and name still make a usable hint.
    return start;
}

void PrintUsage(const TrainCommand* table, size_t count) {
    std::cerr << "usage:" << std::endl;
    for (size_t i = 0; i < count; ++i) {
        std::cerr << "  " << UsageOf(table[i].name) << std::endl;
    }
}

}  // namespace

int RunTrainCommand(const TrainCommand* table, size_t count, int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(table, count);
        return kCommandUsage;
    }
    const std::string name = argv[1];
    for (size_t i = 0; i < count; ++i) {
        if (name != table[i].name) {
            continue;
        }
        // argc is at least 2 here, so argv + 2 is at most the end and the list may be empty.
        const std::vector<std::string> args(argv + 2, argv + argc);
        const int status = table[i].run(args);
        // The subcommand has the chance to write its own message first; only the usage line is
        // added here.
        if (status == kCommandUsage) {
            std::cerr << "usage: " << UsageOf(table[i].name) << std::endl;
        }
        return status;
    }
    std::cerr << "Unknown subcommand: " << name << std::endl;
    PrintUsage(table, count);
    return kCommandUsage;
}

}  // namespace tarnel::detail

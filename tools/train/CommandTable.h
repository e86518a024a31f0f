#ifndef TARNEL_TOOLS_TRAIN_COMMANDTABLE_H
#define TARNEL_TOOLS_TRAIN_COMMANDTABLE_H

#include <cstddef>
#include <string>
#include <vector>

namespace tarnel::detail {

// Exit statuses of a subcommand; a usage error makes the dispatcher print the usage line.
const int kCommandOk = 0;
const int kCommandFailed = 1;
const int kCommandUsage = 2;

// One subcommand: its name and its entry (given the words after the name);
// its usage is its synopsis line in the man page.
struct TrainCommand {
    const char* name;
    int (*run)(const std::vector<std::string>& args);
};

// Runs the subcommand named by argv[1]; prints every usage line when none matches.
int RunTrainCommand(const TrainCommand* table, size_t count, int argc, char** argv);

}  // namespace tarnel::detail

#endif

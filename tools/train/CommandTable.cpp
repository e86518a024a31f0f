#include "CommandTable.h"

#include <iostream>

namespace tarnel::detail {

namespace {

void PrintUsage(const TrainCommand* table, size_t count) {
    std::cerr << "usage:" << std::endl;
    for (size_t i = 0; i < count; ++i) {
        std::cerr << "  tarnel-train " << table[i].name << " " << table[i].usage << std::endl;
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
        const std::vector<std::string> args(argv + 2, argv + argc);
        const int status = table[i].run(args);
        if (status == kCommandUsage) {
            std::cerr << "usage: tarnel-train " << table[i].name << " " << table[i].usage << std::endl;
        }
        return status;
    }
    std::cerr << "Unknown subcommand: " << name << std::endl;
    PrintUsage(table, count);
    return kCommandUsage;
}

}  // namespace tarnel::detail

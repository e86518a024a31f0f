#include "CommandTable.h"
#include "DictCommands.h"
#include "FastSegCommand.h"
#include "ListsCommand.h"
#include "LmCommand.h"
#include "MeCommands.h"
#include "NerCommands.h"

namespace {

// Adding a subcommand is one row here and its synopsis line in the man page.
const tarnel::detail::TrainCommand kCommands[] = {
    {"seg-me", tarnel::detail::RunSegMe},       {"pos-me", tarnel::detail::RunPosMe},
    {"eng-me", tarnel::detail::RunEngMe},       {"dict", tarnel::detail::RunDict},
    {"engdict", tarnel::detail::RunEngDict},    {"charlists", tarnel::detail::RunCharLists},
    {"abbtitle", tarnel::detail::RunAbbtitle},  {"seg-lm", tarnel::detail::RunSegLm},
    {"seg-fast", tarnel::detail::RunSegFast},
    {"ner-me", tarnel::detail::RunNerMe},       {"eng-ner-me", tarnel::detail::RunEngNerMe},
    {"pd-entities", tarnel::detail::RunPdEntities},
};

}  // namespace

int main(int argc, char** argv) {
    return tarnel::detail::RunTrainCommand(kCommands, sizeof(kCommands) / sizeof(kCommands[0]), argc, argv);
}

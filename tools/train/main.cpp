#include "CommandTable.h"
#include "DictCommands.h"
#include "ListsCommand.h"
#include "LmCommand.h"
#include "MeCommands.h"

namespace {

// Adding a subcommand is one line here.
const Tarnel::TrainCommand kCommands[] = {
    {"seg-me", Tarnel::RunSegMe,
     "(--lists LIST_DIR | --binary-lists FILE) --out MODEL.txt [--cutoff N] [--l2 SIGMA2 | --l1 C] [--iters N] "
     "[--threads N] [--templates none|N,N...] CORPUS.seg..."},
    {"pos-me", Tarnel::RunPosMe,
     "(--lists LIST_DIR | --binary-lists FILE) --out MODEL.txt [--cutoff N] [--l2 SIGMA2 | --l1 C] [--iters N] "
     "[--threads N] [--templates none|N,N...] CORPUS.pos..."},
    {"eng-me", Tarnel::RunEngMe,
     "--out MODEL.txt [--cutoff N] [--l2 SIGMA2 | --l1 C] [--iters N] [--threads N] [--templates none|N,N...] "
     "CORPUS.pos..."},
    {"dict", Tarnel::RunDict,
     "--out Dict [--min-word-count N] [--word-tag-share R] [--min-char-count N] [--char-tag-share R] "
     "[--char-tags words|single] [--max-tags N] CORPUS.pos..."},
    {"engdict", Tarnel::RunEngDict, "--out EngDict [--min-count N] [--min-tag-share R] [--max-tags N] CORPUS.pos..."},
    {"charlists", Tarnel::RunCharLists, "--out DIR CORPUS.pos..."},
    {"abbtitle", Tarnel::RunAbbtitle, "--out FILE"},
    {"seg-lm", Tarnel::RunSegLm, "--lists LIST_DIR --out LM.arpa [--dev DEV.seg] CORPUS.seg..."},
};

}  // namespace

int main(int argc, char** argv) {
    return Tarnel::RunTrainCommand(kCommands, sizeof(kCommands) / sizeof(kCommands[0]), argc, argv);
}

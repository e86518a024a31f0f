#include "CommandTable.h"
#include "DictCommands.h"
#include "ListsCommand.h"
#include "LmCommand.h"
#include "MeCommands.h"

namespace {

// Adding a subcommand is one line here.
const tarnel::detail::TrainCommand kCommands[] = {
    {"seg-me", tarnel::detail::RunSegMe,
     "(--lists LIST_DIR | --binary-lists FILE) --out MODEL.txt [--cutoff N] [--l2 SIGMA2 | --l1 C] [--iters N] "
     "[--threads N] [--templates none|N,N...] [-e utf8|gbk] CORPUS.seg..."},
    {"pos-me", tarnel::detail::RunPosMe,
     "(--lists LIST_DIR | --binary-lists FILE) --out MODEL.txt [--cutoff N] [--l2 SIGMA2 | --l1 C] [--iters N] "
     "[--threads N] [--templates none|N,N...] [-e utf8|gbk] CORPUS.pos..."},
    {"eng-me", tarnel::detail::RunEngMe,
     "--out MODEL.txt [--cutoff N] [--l2 SIGMA2 | --l1 C] [--iters N] [--threads N] [--templates none|N,N...] "
     "[-e utf8|gbk] CORPUS.pos..."},
    {"dict", tarnel::detail::RunDict,
     "--out Dict [--min-word-count N] [--word-tag-share R] [--min-char-count N] [--char-tag-share R] "
     "[--char-tags words|single] [--max-tags N] [-e utf8|gbk] CORPUS.pos..."},
    {"engdict", tarnel::detail::RunEngDict, "--out EngDict [--min-count N] [--min-tag-share R] [--max-tags N] [-e utf8|gbk] CORPUS.pos..."},
    {"charlists", tarnel::detail::RunCharLists, "--out DIR [-e utf8|gbk] CORPUS.pos..."},
    {"abbtitle", tarnel::detail::RunAbbtitle, "--out FILE"},
    {"seg-lm", tarnel::detail::RunSegLm, "--lists LIST_DIR --out LM.arpa [--dev DEV.seg] [-e utf8|gbk] CORPUS.seg..."},
};

}  // namespace

int main(int argc, char** argv) {
    return tarnel::detail::RunTrainCommand(kCommands, sizeof(kCommands) / sizeof(kCommands[0]), argc, argv);
}

// tarnel-engtag IN OUT: tags English text that is already tokenized (one
// sentence per line, tokens separated by spaces) with the models in data/.
#include <iostream>
#include <string>

#include "pipeline/FileRun.h"
#include "pipeline/ModelLoading.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tarnel-engtag IN OUT" << std::endl;
        return 2;
    }
    tarnel::LoadError error;
    std::shared_ptr<const tarnel::ModelSet> models =
        tarnel::detail::LoadModelSet("data/", tarnel::ModelParts::English(true), &std::cerr, error);
    if (!models) {
        std::cerr << "Initialize error" << std::endl;
        return 1;
    }
    tarnel::detail::FileRunSettings run;
    run.task = tarnel::Task::TokPos;
    run.tokenized = true;
    run.inPath = argv[1];
    run.outPath = argv[2];
    tarnel::detail::FileRunReport report;
    return tarnel::detail::RunFile(models->Internals(), run, report) ? 0 : 1;
}

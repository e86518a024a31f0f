#include "support/FileRuns.h"

#include "pipeline/FileRun.h"

namespace tarnel::detail {

bool RunFileOf(const std::shared_ptr<const tarnel::ModelSet>& models, tarnel::Task task, const std::string& in,
               const std::string& out, int threads) {
    FileRunSettings settings;
    settings.task = task;
    settings.inPath = in;
    settings.outPath = out;
    settings.threads = threads;
    FileRunReport report;
    return RunFile(models, settings, report);
}

}  // namespace tarnel::detail

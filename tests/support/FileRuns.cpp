/*
 * Fills the settings from the arguments and returns the result of app::RunFile; the report is
 * dropped, so callers see just success or failure.
 */
#include "support/FileRuns.h"

#include "app/FileRun.h"

namespace tarnel::detail {

bool RunFileOf(const std::shared_ptr<const tarnel::ModelSet>& models, tarnel::Task task, const std::string& in,
               const std::string& out, int threads) {
    app::FileRunSettings settings;
    settings.task = task;
    settings.inPath = in;
    settings.outPath = out;
    settings.threads = threads;
    app::FileRunReport report;
    return app::RunFile(models, settings, report);
}

}  // namespace tarnel::detail

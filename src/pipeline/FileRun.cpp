/*
 * Runs one task over an input file and writes the results to an output file. RunFile turns the
 * run's settings into those of the line loop, builds one AnalyzerTask per thread and hands them
 * all to RunLineLoop, which feeds them lines. Each task has its own analyser, buffers and
 * counters, and the counters are added up once the loop has returned.
 */
#include "pipeline/FileRun.h"

#include <iostream>
#include <memory>
#include <vector>

#include "pipeline/SentenceAnalyzer.h"
#include "util/GbkText.h"
#include "util/LineLoop.h"

namespace tarnel::detail {

namespace {

const char* const kHashLine = "####################################";

// The messages and progress that each task has always had.
LineLoopSettings LoopSettingsOf(const FileRunSettings& run) {
    LineLoopSettings loop;
    loop.inPath = run.inPath;
    loop.outPath = run.outPath;
    loop.progress = &std::cout;
    switch (run.task) {
        case tarnel::Task::Seg:
            loop.openFailure = "*****\nCannot open " + run.inPath + "\n*****";
            loop.style = ProgressStyle{100, 5000, " sentence", false};
            break;
        case tarnel::Task::SegPos:
        case tarnel::Task::Pos:
            loop.openFailure = std::string(kHashLine) + "\nOpen " + run.inPath + " error.\n" + kHashLine;
            loop.style = ProgressStyle{100, 5000, " sentences", false};
            if (run.task == tarnel::Task::Pos) loop.progress = &std::cerr;
            break;
        case tarnel::Task::Tok:
            loop.openFailure = "Open " + run.inPath + " error!";
            loop.style = ProgressStyle{1000, 50000, " sentence", true};
            break;
        case tarnel::Task::TokPos:
            loop.openFailure = "Open " + run.inPath + " error!";
            loop.style = ProgressStyle{100, 5000, " sentence", true};
            loop.keepEmptyLines = false;
            break;
    }
    // This comes after the switch so that it overrides the stream that the task chose.
    if (run.progressToStandardError) loop.progress = &std::cerr;
    return loop;
}

// One worker's side of a run: its analyser and, for UTF-8, its conversions.
class AnalyzerTask : public LineTask {
public:
    // The tokenized setting counts for TokPos alone; with another task it is ignored and the line
    // takes the usual way.
    AnalyzerTask(const tarnel::ModelSet::Impl& models, const FileRunSettings& settings)
        : _analyzer(models), _task(settings.task), _tokenized(settings.tokenized && settings.task == tarnel::Task::TokPos),
          _utf8(settings.encoding == tarnel::Encoding::Utf8),
          _english(settings.task == tarnel::Task::Tok || settings.task == tarnel::Task::TokPos) {
        _analyzer.SetUserDictionary(settings.userWords);
    }

    void Run(std::string& line, std::string& out) override {
        if (_tokenized) {
            _analyzer.TagTokens(line, out);
        } else if (!_utf8) {
            // English is read byte by byte: only Chinese gains from -e utf8.
            if (!_english) NoteGbkLine(line);
            _analyzer.Run(_task, line, out);
        } else if (_english) {
            // English is analysed byte by byte: UTF-8 needs no conversion.
            if (!IsUtf8(line)) ++report.invalidLines;
            _analyzer.Run(_task, line, out);
        } else {
            // A line that does not convert is counted but still analysed, from what ToGbk left in
            // _gbk.
            if (!_codec.ToGbk(line, _gbk)) ++report.invalidLines;
            _analyzer.Run(_task, _gbk, _result);
            _codec.FromGbk(_result, out);
        }
    }

    // Run counts here without sharing a counter with other workers; RunFile reads it after the
    // loop.
    FileRunReport report;

private:
    void NoteGbkLine(const std::string& line) {
        // A line of plain ASCII is valid UTF-8 too and would tell nothing about the encoding, so
        // it is not counted. Of 100 lines with 10 that hold high bytes, 9 of them valid UTF-8, the
        // report gets 10 and 9.
        if (!HasHighByte(line)) return;
        ++report.highByteLines;
        if (IsUtf8(line)) ++report.utf8Lines;
    }

    SentenceAnalyzer _analyzer;
    tarnel::Task _task;
    bool _tokenized;
    bool _utf8;
    bool _english;
    GbkText _codec;
    std::string _gbk;
    std::string _result;
};

}  // namespace

bool RunFile(const tarnel::ModelSet::Impl& models, const FileRunSettings& settings, FileRunReport& report) {
    const LineLoopSettings loop = LoopSettingsOf(settings);
    // The workers own the tasks and the second vector only points to them, so they must outlive
    // the loop. Each is allocated by itself, which keeps the pointers valid when the vector grows.
    std::vector<std::unique_ptr<AnalyzerTask>> workers;
    std::vector<LineTask*> tasks;
    // Zero or a negative number of threads means one.
    const int threads = settings.threads < 1 ? 1 : settings.threads;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back(new AnalyzerTask(models, settings));
        tasks.push_back(workers.back().get());
    }
    const bool done = RunLineLoop(loop, tasks);
    for (const std::unique_ptr<AnalyzerTask>& worker : workers) {
        // The counts are added to what the caller's report already holds, and also when the loop
        // returned false.
        report.invalidLines += worker->report.invalidLines;
        report.utf8Lines += worker->report.utf8Lines;
        report.highByteLines += worker->report.highByteLines;
    }
    return done;
}

}  // namespace tarnel::detail

#include "app/FileRun.h"

#include <iostream>
#include <memory>
#include <vector>

#include "tarnel/Keywords.h"
#include "tarnel/Sentences.h"
#include "util/GbkText.h"
#include "app/LineLoop.h"

namespace tarnel::app {

namespace {

const char* const kHashLine = "####################################";

// The messages and progress of each task.
LineLoopSettings LoopSettingsOf(const FileRunSettings& run) {
    LineLoopSettings loop;
    loop.inPath = run.inPath;
    loop.outPath = run.outPath;
    loop.progress = &std::cout;
    switch (run.task) {
        case tarnel::Task::Seg:
        case tarnel::Task::Keywords:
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
    if (run.progressToStandardError) loop.progress = &std::cerr;
    loop.unit = run.unit;
    return loop;
}

// One worker's side of a run: its Analyzer, and what it found in the lines.
class AnalyzerTask : public LineTask {
public:
    AnalyzerTask(const std::shared_ptr<const tarnel::ModelSet>& models, const FileRunSettings& settings)
        : _analyzer(models, settings.encoding), _task(settings.task),
          _utf8(settings.encoding == tarnel::Encoding::Utf8),
          _english(!tarnel::IsChinese(settings.task)),
          _granularity(settings.granularity),
          _unit(settings.unit) {
        _keywords.k = settings.keywordCount;
        _analyzer.SetScript(settings.script);
        if (settings.userWords != nullptr) _analyzer.SetUserDictionary(*settings.userWords);
        if (settings.userLexicon != nullptr) _analyzer.SetUserLexicon(*settings.userLexicon);
        _analyzer.SetRules(settings.rules);
    }

    void Run(std::string& line, std::string& out) override {
        if (_utf8) {
            if (!detail::IsUtf8(line)) ++report.invalidLines;
        } else if (!_english) {
            // English is read byte by byte: only Chinese gains from -e utf8.
            NoteGbkLine(line);
        }
        if (_task == tarnel::Task::Keywords) {
            out = KeywordLine(line);
        } else if (_unit == InputUnit::Line) {
            out = SentenceLine(line);
        } else {
            DocumentLines(line, out);
        }
    }

    FileRunReport report;

private:
    std::string SentenceLine(const std::string& line) {
        return _granularity == tarnel::Granularity::Search ? SearchLine(line) : _analyzer.Line(_task, line);
    }

    // The output lines of a document's sentences.
    void DocumentLines(const std::string& text, std::string& out) {
        for (const tarnel::SentenceSpan& sentence : tarnel::SplitSentences(_analyzer.Models(), text, _analyzer.TextEncoding())) {
            if (!out.empty()) out += '\n';
            out += SentenceLine(text.substr(sentence.begin, sentence.end - sentence.begin));
        }
    }

    // "keyword " for each of the best keywords, best first.
    std::string KeywordLine(const std::string& text) {
        std::string out;
        for (const tarnel::Keyword& keyword : tarnel::ExtractKeywords(_analyzer, text, _keywords)) {
            out += keyword.word;
            out += ' ';
        }
        return out;
    }

    // The output line of seg or segpos with every word's sub-words before it.
    std::string SearchLine(const std::string& line) {
        const bool tagged = _task == tarnel::Task::SegPos;
        std::string out;
        for (const tarnel::Token& token : tagged ? _analyzer.SegmentAndTag(line, _granularity)
                                                 : _analyzer.Segment(line, _granularity)) {
            out += token.text;
            if (tagged) out.append("/").append(token.tag);
            out += ' ';
        }
        return out;
    }

    void NoteGbkLine(const std::string& line) {
        if (!detail::HasHighByte(line)) return;
        ++report.highByteLines;
        if (detail::IsUtf8(line)) ++report.utf8Lines;
    }

    tarnel::Analyzer _analyzer;
    tarnel::Task _task;
    bool _utf8;
    bool _english;
    tarnel::Granularity _granularity;
    InputUnit _unit;
    tarnel::KeywordRequest _keywords;
};

}  // namespace

bool RunFile(const std::shared_ptr<const tarnel::ModelSet>& models, const FileRunSettings& settings,
             FileRunReport& report) {
    const LineLoopSettings loop = LoopSettingsOf(settings);
    std::vector<std::unique_ptr<AnalyzerTask>> workers;
    std::vector<LineTask*> tasks;
    const int threads = settings.threads < 1 ? 1 : settings.threads;
    for (int i = 0; i < threads; ++i) {
        workers.push_back(std::make_unique<AnalyzerTask>(models, settings));
        tasks.push_back(workers.back().get());
    }
    const bool done = RunLineLoop(loop, tasks);
    for (const std::unique_ptr<AnalyzerTask>& worker : workers) {
        report.invalidLines += worker->report.invalidLines;
        report.utf8Lines += worker->report.utf8Lines;
        report.highByteLines += worker->report.highByteLines;
    }
    return done;
}

}  // namespace tarnel::app

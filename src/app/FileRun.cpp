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
// How much of a GBK input is read before the first line is analysed, to
// warn at once when it is UTF-8 instead.
const size_t kEncodingLookAheadBytes = 64 * 1024;

// In GBK mode, UTF-8 text shows in every line that holds bytes above 127.
bool LooksLikeUtf8(const FileRunReport& report) {
    return report.utf8Lines > 0 && report.utf8Lines == report.highByteLines;
}

void WarnUtf8ReadAsGbk() {
    std::cerr << "Warning: the input looks like UTF-8, but it was read as GBK; use -e utf8 to analyse UTF-8 text."
              << std::endl;
}

// Counts what a GBK line shows of its encoding.
void NoteGbkLine(const std::string& line, FileRunReport& report) {
    if (!detail::HasHighByte(line)) return;
    ++report.highByteLines;
    if (detail::IsUtf8(line)) ++report.utf8Lines;
}

// The first lines of a GBK input: the warning before any output when they
// look like UTF-8. A line of GBK text ends the look, since the warning
// then no longer applies.
class Utf8LookAhead : public LineLookAhead {
public:
    bool Take(const std::string& line) override {
        NoteGbkLine(line, _seen);
        return _seen.utf8Lines == _seen.highByteLines;
    }
    void Done() override {
        warned = LooksLikeUtf8(_seen);
        if (warned) WarnUtf8ReadAsGbk();
    }

    bool warned = false;

private:
    FileRunReport _seen;
};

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
        case tarnel::Task::Ner:
            loop.openFailure = std::string(kHashLine) + "\nOpen " + run.inPath + " error.\n" + kHashLine;
            loop.style = ProgressStyle{100, 5000, " sentences", false};
            if (run.task == tarnel::Task::Pos) loop.progress = &std::cerr;
            break;
        case tarnel::Task::Tok:
            loop.openFailure = "Open " + run.inPath + " error!";
            loop.style = ProgressStyle{1000, 50000, " sentence", true};
            break;
        case tarnel::Task::TokPos:
        case tarnel::Task::TokNer:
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
            NoteGbkLine(line, report);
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
    std::string SentenceLine(const std::string& line) { return _analyzer.Line(_task, line, _granularity); }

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
    LineLoopSettings loop = LoopSettingsOf(settings);
    Utf8LookAhead lookAhead;
    const bool gbkChinese = settings.encoding == tarnel::Encoding::Gbk && tarnel::IsChinese(settings.task);
    if (gbkChinese) {
        loop.lookAhead = &lookAhead;
        loop.lookAheadBytes = kEncodingLookAheadBytes;
    }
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
    // The whole input decides where its first bytes did not.
    if (gbkChinese && !lookAhead.warned && LooksLikeUtf8(report)) WarnUtf8ReadAsGbk();
    return done;
}

}  // namespace tarnel::app

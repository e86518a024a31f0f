#include "app/LineLoop.h"

#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>

#include "app/LineWriter.h"
#include "util/OrderedWork.h"
#include "util/StrFun.h"

namespace tarnel::app {

namespace {

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// The input of a loop: a file, or standard input for "-".
class LineSource {
public:
    bool Open(const std::string& path) {
        if (path == "-") {
            _in = &std::cin;
            return true;
        }
        _file.open(path.c_str());
        _in = &_file;
        return static_cast<bool>(_file);
    }
    bool Next(std::string& line) {
        if (_held.empty()) return static_cast<bool>(std::getline(*_in, line));
        line.swap(_held.front());
        _held.pop_front();
        return true;
    }
    // The next unit: a line, a paragraph or all that is left.
    bool Next(InputUnit unit, std::string& text) {
        if (unit == InputUnit::Line) return Next(text);
        text.clear();
        std::string line;
        bool read = false;
        while (Next(line)) {
            read = true;
            if (unit == InputUnit::Paragraph && IsBlank(line)) {
                if (text.empty()) continue;
                return true;
            }
            if (!text.empty()) text += '\n';
            text += line;
        }
        return read && (unit == InputUnit::File || !text.empty());
    }
    const std::istream& Stream() const { return *_in; }

    // Reads lines until bytes bytes (line ends counted) or the end have
    // been read, or look declines more; Next gives them again.
    void LookAhead(LineLookAhead& look, size_t bytes) {
        size_t read = 0;
        std::string line;
        while (read < bytes && std::getline(*_in, line)) {
            read += line.size() + 1;
            _held.push_back(line);
            if (!look.Take(_held.back())) break;
        }
        look.Done();
    }

private:
    std::ifstream _file;
    std::istream* _in = nullptr;
    std::deque<std::string> _held;
};

// True when in stopped at the end of its file. A read error (a directory
// opens like a file but cannot be read) is reported as "Cannot read " + path,
// so that it does not pass for an empty input.
bool ReadToEnd(const std::istream& in, const std::string& path) {
    if (!in.bad()) return true;
    std::cerr << "Cannot read " << path << std::endl;
    return false;
}

// Writes results and reports each line just before its result, so that a
// failing output stops the progress where a one-thread run stops it.
class ResultWriter {
public:
    ResultWriter(const LineLoopSettings& settings, LineWriter& out)
        : _settings(settings), _out(out), _progress(settings.progress, settings.style) {}

    bool Write(const std::string& result) {
        _progress.Line(++_count);
        if (result.empty() && !_settings.keepEmptyLines) return true;
        return _out.Write(result);
    }
    unsigned long Count() const { return _count; }

private:
    const LineLoopSettings& _settings;
    LineWriter& _out;
    Progress _progress;
    unsigned long _count = 0;
};

void RunTask(LineTask& task, std::string& line, std::string& result) {
    detail::TrimLine(line);
    result.clear();
    if (!line.empty()) task.Run(line, result);
}

bool RunSequential(LineSource& in, InputUnit unit, ResultWriter& writer, LineTask& task) {
    std::string line;
    std::string result;
    while (in.Next(unit, line)) {
        RunTask(task, line, result);
        if (!writer.Write(result)) return false;
    }
    return true;
}

struct Batch {
    std::vector<std::string> lines;
    std::vector<std::string> results;
    size_t size = 0;
};

// Batches in flight: filled by the reading thread, analysed by the workers,
// written by the reading thread in the order they were read.
class BatchPipeline {
public:
    BatchPipeline(const LineLoopSettings& settings, const std::vector<LineTask*>& tasks)
        : _settings(settings), _batches(tasks.size() * 2), _work(WorkersOf(tasks)) {}

    bool Run(LineSource& in, ResultWriter& writer) {
        size_t next = 0;
        size_t inFlight = 0;
        bool more = true;
        while (more || inFlight > 0) {
            if (more && inFlight < _batches.size()) {
                const size_t slot = (next + inFlight) % _batches.size();
                more = Fill(in, _batches[slot]);
                if (_batches[slot].size == 0) continue;
                _work.Submit(slot);
                ++inFlight;
                continue;
            }
            // A worker's failure (out of memory, say) ends the run as it would on one thread.
            Batch& oldest = _batches[_work.TakeOldest()];
            for (size_t i = 0; i < oldest.size; ++i) {
                if (!writer.Write(oldest.results[i])) return false;
            }
            Release(oldest);
            next = (next + 1) % _batches.size();
            --inFlight;
        }
        return true;
    }

private:
    std::vector<std::function<void(size_t)>> WorkersOf(const std::vector<LineTask*>& tasks) {
        std::vector<std::function<void(size_t)>> workers;
        for (LineTask* task : tasks) {
            workers.emplace_back([this, task](size_t slot) {
                Batch& batch = _batches[slot];
                for (size_t i = 0; i < batch.size; ++i) RunTask(*task, batch.lines[i], batch.results[i]);
            });
        }
        return workers;
    }

    bool Fill(LineSource& in, Batch& batch) {
        batch.size = 0;
        size_t bytes = 0;
        while (batch.size < _settings.batchLines && bytes < _settings.batchBytes) {
            if (batch.size == batch.lines.size()) {
                batch.lines.emplace_back();
                batch.results.emplace_back();
            }
            std::string& line = batch.lines[batch.size];
            if (!in.Next(_settings.unit, line)) return false;
            bytes += line.size();
            ++batch.size;
        }
        return true;
    }

    // A batch keeps at most twice its byte limit of room for the lines
    // after it, so that neither a huge line nor many long ones in turn
    // leave their room behind.
    void Release(Batch& batch) {
        size_t kept = 0;
        for (size_t i = 0; i < batch.lines.size(); ++i) {
            const size_t room = batch.lines[i].capacity() + batch.results[i].capacity();
            if (kept + room <= 2 * _settings.batchBytes) {
                kept += room;
                continue;
            }
            std::string().swap(batch.lines[i]);
            std::string().swap(batch.results[i]);
        }
    }

    const LineLoopSettings& _settings;
    std::vector<Batch> _batches;
    // Last, so that the workers stop before the batches go.
    detail::OrderedWork _work;
};

}  // namespace

bool InputUnitByName(const std::string& name, InputUnit& unit) {
    if (name == "line") {
        unit = InputUnit::Line;
    } else if (name == "para") {
        unit = InputUnit::Paragraph;
    } else if (name == "file") {
        unit = InputUnit::File;
    } else {
        return false;
    }
    return true;
}

bool RunLineLoop(const LineLoopSettings& settings, const std::vector<LineTask*>& tasks) {
    if (tasks.empty()) throw std::invalid_argument("a line loop needs a task");
    LineSource in;
    if (!in.Open(settings.inPath)) {
        std::cerr << settings.openFailure << std::endl;
        return false;
    }
    LineWriter out;
    if (!out.Open(settings.outPath)) return false;
    if (settings.lookAhead != nullptr) in.LookAhead(*settings.lookAhead, settings.lookAheadBytes);
    const Progress progress(settings.progress, settings.style);
    progress.Start();
    ResultWriter writer(settings, out);
    bool written = false;
    if (tasks.size() == 1) {
        written = RunSequential(in, settings.unit, writer, *tasks[0]);
    } else {
        BatchPipeline pipeline(settings, tasks);
        written = pipeline.Run(in, writer);
    }
    if (!written) return false;
    if (!ReadToEnd(in.Stream(), settings.inPath) || !out.Close()) return false;
    progress.Total(writer.Count());
    return true;
}

}  // namespace tarnel::app

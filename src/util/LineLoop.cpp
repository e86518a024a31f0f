/*
 * Runs line tasks over an input and writes their results in input order. With one task, reading,
 * analysis and writing alternate on the calling thread. With more, that thread fills batches from
 * a fixed ring and queues them, one worker per task analyses them, and the calling thread waits
 * for the oldest batch and writes it before reusing its slot. One mutex guards the queue, the stop
 * flag and the handing back of batches.
 */
#include "util/LineLoop.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "util/LineWriter.h"
#include "util/StrFun.h"

namespace tarnel::detail {

namespace {

// The input of a loop: a file, or standard input for "-".
class LineSource {
public:
    bool Open(const std::string& path) {
        if (path == "-") {
            _in = &std::cin;
            return true;
        }
        _file.open(path.c_str());
        // Points into this object, so a LineSource has to stay where it was opened.
        _in = &_file;
        return static_cast<bool>(_file);
    }
    bool Next(std::string& line) { return static_cast<bool>(std::getline(*_in, line)); }
    const std::istream& Stream() const { return *_in; }

private:
    std::ifstream _file;
    std::istream* _in = nullptr;
};

// Writes results and reports each line just before its result, so that a
// failing output stops the progress where a one-thread run stops it.
class ResultWriter {
public:
    ResultWriter(const LineLoopSettings& settings, LineWriter& out)
        : _settings(settings), _out(out), _progress(settings.progress, settings.style) {}

    bool Write(const std::string& result) {
        // Counts input lines, including those whose empty result is then dropped.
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
    TrimLine(line);
    // Result strings are reused, so without this a blank line would repeat an earlier result.
    result.clear();
    if (!line.empty()) task.Run(line, result);
}

bool RunSequential(LineSource& in, ResultWriter& writer, LineTask& task) {
    std::string line;
    std::string result;
    while (in.Next(line)) {
        RunTask(task, line, result);
        if (!writer.Write(result)) return false;
    }
    return true;
}

// Belongs to the reading thread until Submit and again once done is set; in between, a worker uses
// its strings without the lock. The vectors may be longer than size, as strings from fuller rounds
// stay for reuse.
struct Batch {
    std::vector<std::string> lines;
    std::vector<std::string> results;
    size_t size = 0;
    bool done = false;
    std::exception_ptr failure;
};

// Batches in flight: filled by the reading thread, analysed by the workers,
// written by the reading thread in the order they were read.
class BatchPipeline {
public:
    BatchPipeline(const LineLoopSettings& settings, const std::vector<LineTask*>& tasks)
        : _settings(settings), _batches(tasks.size() * 2) {
        // Started in the body, when the mutex, queue and condition variables declared after
        // _workers already exist.
        for (LineTask* task : tasks) _workers.emplace_back([this, task] { Work(*task); });
    }

    ~BatchPipeline() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Set under the lock, so a worker about to sleep can't miss the wake-up. Batches still
            // queued are dropped, which matters when Run leaves early.
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& worker : _workers) worker.join();
    }

    bool Run(LineSource& in, ResultWriter& writer) {
        size_t next = 0;
        size_t inFlight = 0;
        bool more = true;
        while (more || inFlight > 0) {
            if (more && inFlight < _batches.size()) {
                // The first free slot after those in flight: with 4 batches, next 3 and inFlight
                // 2, it is slot 1.
                Batch& batch = _batches[(next + inFlight) % _batches.size()];
                more = Fill(in, batch);
                // The input ended exactly at a batch boundary; more is now false and the slot
                // stays free. A partly filled last batch is still submitted.
                if (batch.size == 0) continue;
                Submit(batch);
                ++inFlight;
                continue;
            }
            Batch& oldest = _batches[next];
            // Reached when the ring is full or the input has ended. Waiting for the oldest batch,
            // even if a later one is ready, keeps the output in order.
            WaitFor(oldest);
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
    bool Fill(LineSource& in, Batch& batch) {
        batch.size = 0;
        batch.done = false;
        batch.failure = nullptr;
        size_t bytes = 0;
        // Both limits have to be above 0 for a batch to take a line. Bytes are tested before each
        // read, so the last line may overshoot: with a limit of 100, lines of 60 bytes go in two
        // at a time.
        while (batch.size < _settings.batchLines && bytes < _settings.batchBytes) {
            if (batch.size == batch.lines.size()) {
                batch.lines.emplace_back();
                batch.results.emplace_back();
            }
            std::string& line = batch.lines[batch.size];
            if (!in.Next(line)) return false;
            bytes += line.size();
            ++batch.size;
        }
        return true;
    }

    void Submit(Batch& batch) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _queue.push_back(&batch);
        }
        _wake.notify_one();
    }

    void WaitFor(Batch& batch) {
        std::unique_lock<std::mutex> lock(_mutex);
        _finished.wait(lock, [&] { return batch.done; });
        // A worker's failure (out of memory, say) ends the run as it would on one thread.
        if (batch.failure) std::rethrow_exception(batch.failure);
    }

    // A batch keeps at most twice its byte limit of room for the lines
    // after it, so that neither a huge line nor many long ones in turn
    // leave their room behind.
    void Release(Batch& batch) {
        size_t kept = 0;
        for (size_t i = 0; i < batch.lines.size(); ++i) {
            const size_t room = batch.lines[i].capacity() + batch.results[i].capacity();
            // With batchBytes 100 the limit is 200: rooms of 150, 80 and 40 keep the first and
            // third (190) and free the second.
            if (kept + room <= 2 * _settings.batchBytes) {
                kept += room;
                continue;
            }
            std::string().swap(batch.lines[i]);
            std::string().swap(batch.results[i]);
        }
    }

    void Work(LineTask& task) {
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
                // Tested before the queue, so a stop takes effect without working off what is
                // left.
                if (_stopping) return;
                batch = _queue.front();
                _queue.pop_front();
            }
            std::exception_ptr failure;
            try {
                for (size_t i = 0; i < batch->size; ++i) RunTask(task, batch->lines[i], batch->results[i]);
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is kept
                // for WaitFor to rethrow on the reading thread.
                failure = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> lock(_mutex);
                // Set under the lock together with failure, so the reading thread sees both, and
                // the results, once its wait ends.
                batch->done = true;
                batch->failure = failure;
            }
            _finished.notify_all();
        }
    }

    const LineLoopSettings& _settings;
    std::vector<Batch> _batches;
    std::vector<std::thread> _workers;
    std::deque<Batch*> _queue;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    bool _stopping = false;
};

}  // namespace

// Each worker calls Run on its own entry of tasks, so the entries should be distinct objects
// unless a task can run on several threads at once.
bool RunLineLoop(const LineLoopSettings& settings, const std::vector<LineTask*>& tasks) {
    if (tasks.empty()) throw std::invalid_argument("a line loop needs a task");
    LineSource in;
    if (!in.Open(settings.inPath)) {
        std::cerr << settings.openFailure << std::endl;
        return false;
    }
    LineWriter out;
    if (!out.Open(settings.outPath)) return false;
    const Progress progress(settings.progress, settings.style);
    progress.Start();
    ResultWriter writer(settings, out);
    bool written = false;
    if (tasks.size() == 1) {
        written = RunSequential(in, writer, *tasks[0]);
    } else {
        // The inner block ends the pipeline, and so joins its workers, before the result is looked
        // at.
        BatchPipeline pipeline(settings, tasks);
        written = pipeline.Run(in, writer);
    }
    if (!written) return false;
    // std::getline fails alike at the end of the input and on a read error, so the loop's end
    // alone doesn't prove that all was read. The total is reported just when this check and the
    // closing both succeed.
    if (!ReadToEnd(in.Stream(), settings.inPath) || !out.Close()) return false;
    progress.Total(writer.Count());
    return true;
}

}  // namespace tarnel::detail

#ifndef TARNEL_PYTHON_PIPERUNNER_H
#define TARNEL_PYTHON_PIPERUNNER_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TextAnalysis.h"
#include "tarnel/Analyzer.h"
#include "tarnel/ModelSet.h"
#include "tarnel/UserDictionary.h"

namespace tarnel_python {

// Texts handed to the worker threads together, with room for their results.
struct Batch {
    Mode mode{tarnel::Task::Seg, Output::Words};
    std::vector<std::string> texts;
    std::vector<Analysis> results;
    // The first failure of any text, rethrown to the caller.
    std::exception_ptr error;
    // Guarded by the runner: the next text to hand out and how many are done.
    size_t next = 0;
    size_t done = 0;
};

// A fixed set of threads, each with its own Analyzer over the one model
// set and one user dictionary, working through the submitted batches in
// order, text by text. No thread touches Python objects, so the callers may
// release the GIL.
class PipeRunner {
public:
    PipeRunner(const std::shared_ptr<const tarnel::ModelSet>& models, const tarnel::UserDictionary& words,
               size_t threads);
    ~PipeRunner();
    PipeRunner(const PipeRunner&) = delete;
    PipeRunner& operator=(const PipeRunner&) = delete;

    void Submit(const std::shared_ptr<Batch>& batch);
    // Blocks until every text of a submitted batch is analysed.
    void Wait(const Batch& batch);

private:
    void Stop();
    void Work(tarnel::Analyzer& analyzer);

    std::mutex _mutex;
    std::condition_variable _work;
    std::condition_variable _finished;
    std::deque<std::shared_ptr<Batch>> _queue;
    bool _stopping = false;
    std::vector<std::unique_ptr<tarnel::Analyzer>> _analyzers;
    std::vector<std::thread> _threads;
};

}  // namespace tarnel_python

#endif

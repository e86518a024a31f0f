/*
 * Runs text analysis on a fixed set of threads. Submit queues a batch and wakes the workers; each
 * Work loop takes one text of the front batch at a time, analyses it with its own Analyzer and
 * counts it done, and Wait sleeps until that count reaches the batch's size. One mutex guards the
 * queue, the stop flag and the batches' counters and error.
 */
#include "PipeRunner.h"

#include "TextAnalysis.h"

namespace tarnel_python {

PipeRunner::PipeRunner(const std::shared_ptr<const tarnel::ModelSet>& models, const tarnel::UserDictionary& words,
                       size_t threads) {
    _analyzers.reserve(threads);
    _threads.reserve(threads);
    // A constructor that throws runs no destructor, and destroying a joinable std::thread ends the
    // process, so threads already started are joined here.
    try {
        for (size_t i = 0; i < threads; ++i) {
            _analyzers.push_back(std::make_unique<tarnel::Analyzer>(models, tarnel::Encoding::Utf8));
            _analyzers.back()->SetUserDictionary(words);
            _threads.emplace_back(&PipeRunner::Work, this, std::ref(*_analyzers.back()));
        }
    } catch (...) {
        Stop();
        throw;
    }
}

PipeRunner::~PipeRunner() { Stop(); }

void PipeRunner::Stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _work.notify_all();
    for (std::thread& thread : _threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void PipeRunner::Submit(const std::shared_ptr<Batch>& batch) {
    batch->results.resize(batch->texts.size());
    // An empty batch must not be queued: next would step past a size of 0 and the batch would
    // never be popped.
    if (batch->texts.empty()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(batch);
    }
    _work.notify_all();
}

void PipeRunner::Wait(const Batch& batch) {
    std::unique_lock<std::mutex> lock(_mutex);
    _finished.wait(lock, [&] { return batch.done == batch.texts.size(); });
}

void PipeRunner::Work(tarnel::Analyzer& analyzer) {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _work.wait(lock, [&] { return _stopping || !_queue.empty(); });
        if (_stopping) {
            return;
        }
        std::shared_ptr<Batch> batch = _queue.front();
        const size_t index = batch->next++;
        if (batch->next == batch->texts.size()) {
            _queue.pop_front();
        }
        // Analysis runs unlocked: index was claimed under the lock and results already has its
        // full size, so no two threads write one element.
        lock.unlock();
        std::exception_ptr error;
        try {
            batch->results[index] = AnalyzeText(analyzer, batch->mode, batch->texts[index]);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !batch->error) {
            batch->error = error;
        }
        if (++batch->done == batch->texts.size()) {
            _finished.notify_all();
        }
    }
}

}  // namespace tarnel_python

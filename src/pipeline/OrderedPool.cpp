/*
 * Runs batches of texts on worker threads and gives them back in the order they were submitted.
 * Submit stores a batch under the next number and passes only that number to the OrderedWork; a
 * worker finds the batch by it and fills in its results; Take waits for the oldest number and
 * moves its batch out. The mutex guards the map of batches, not the analysis, and each worker has
 * an analyzer of its own.
 */
#include "tarnel/OrderedPool.h"

#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>

#include "util/OrderedWork.h"

namespace tarnel {

// The batches in hand, each under the number it was handed out with; the
// workers last, so that they stop before the batches go.
class OrderedPool::Work {
public:
    using MakeAnalyzer = std::function<std::shared_ptr<Analyzer>()>;

    Work(const MakeAnalyzer& make, size_t threads) : _work(Workers(make, threads)) {}

    void Submit(Batch batch) {
        size_t piece = 0;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            piece = _next++;
            _batches[piece] = std::move(batch);
        }
        // The batch is in the map before its number goes out, since a worker may look it up at
        // once.
        _work.Submit(piece);
    }

    Batch Take() {
        if (_work.Pending() == 0) throw std::logic_error("tarnel::OrderedPool::Take: no batch is out");
        // Counts in step with _next, so the oldest piece of _work and this number mean the same
        // batch. It changes outside the lock, so calls of Take must not overlap.
        size_t piece = _nextTaken++;
        // The exception is held back until the batch has left the map; the next Take then goes on
        // with the batch after it.
        std::exception_ptr failure;
        try {
            _work.TakeOldest();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(_mutex);
        Batch batch = std::move(_batches[piece]);
        _batches.erase(piece);
        if (failure) std::rethrow_exception(failure);
        return batch;
    }

    size_t Pending() const { return _work.Pending(); }

private:
    std::vector<std::function<void(size_t)>> Workers(const MakeAnalyzer& make, size_t threads) {
        if (threads == 0) throw std::invalid_argument("tarnel::OrderedPool needs a thread");
        std::vector<std::function<void(size_t)>> workers;
        for (size_t i = 0; i < threads; ++i) {
            std::shared_ptr<Analyzer> analyzer = make();
            // The function shares ownership of its analyzer, which so lives as long as the worker
            // does.
            workers.emplace_back([this, analyzer](size_t piece) { Analyze(*analyzer, Find(piece)); });
        }
        return workers;
    }

    // The reference outlives the lock: adding or erasing other entries of a std::map does not move
    // this one, and Take erases it only after the piece is done.
    Batch& Find(size_t piece) {
        std::lock_guard<std::mutex> lock(_mutex);
        return _batches.at(piece);
    }

    static void Analyze(Analyzer& analyzer, Batch& batch) {
        // Drops results that a reused batch still holds, so that results[i] belongs to texts[i].
        batch.results.clear();
        batch.results.reserve(batch.texts.size());
        for (const std::string& text : batch.texts) batch.results.push_back(analyzer.AnalyzeText(batch.task, text, batch.granularity));
    }

    std::mutex _mutex;
    std::map<size_t, Batch> _batches;
    size_t _next = 0;
    size_t _nextTaken = 0;
    detail::OrderedWork _work;
};

OrderedPool::OrderedPool(std::shared_ptr<const ModelSet> models, Encoding encoding, const UserDictionary& words,
                         size_t threads, Rules rules)
    : _work(std::make_unique<Work>(
          [&] {
              // Runs once for each worker, within the constructor, so the captured references are
              // still valid.
              auto analyzer = std::make_shared<Analyzer>(models, encoding);
              analyzer->SetUserDictionary(words);
              analyzer->SetRules(rules);
              return analyzer;
          },
          threads)) {}

OrderedPool::OrderedPool(const AnalyzerPool& pool, size_t threads)
    : _work(std::make_unique<Work>(
          [&, words = pool.UserWords(), lexicon = pool.UserLexicon(), rules = pool.AppliedRules(),
           script = pool.TextScript()] {
              // The words, lexicon, rules and script were read from the pool once, before the
              // first analyzer, so the workers all start from the same settings.
              auto analyzer = std::make_shared<Analyzer>(pool.Models(), pool.TextEncoding());
              analyzer->SetUserDictionary(words);
              analyzer->SetUserLexicon(lexicon);
              analyzer->SetRules(rules);
              UseScript(*analyzer, script);
              return analyzer;
          },
          threads)) {}

OrderedPool::~OrderedPool() = default;

void OrderedPool::Submit(Batch batch) { _work->Submit(std::move(batch)); }

OrderedPool::Batch OrderedPool::Take() { return _work->Take(); }

size_t OrderedPool::Pending() const { return _work->Pending(); }

}  // namespace tarnel

#ifndef TARNEL_ORDEREDPOOL_H
#define TARNEL_ORDEREDPOOL_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tarnel/Analyzer.h"
#include "tarnel/AnalyzerPool.h"
#include "tarnel/ModelSet.h"
#include "tarnel/UserDictionary.h"

namespace tarnel {

// Worker threads, each with its own Analyzer over one model set and one user
// dictionary, for a stream of texts: batches of texts go in, and their
// analyses come back in the order the batches went in, however the threads
// finish. Each batch is one thread's; give a batch enough texts (dozens)
// that handing it over costs little. Meant for one caller thread.
class OrderedPool {
public:
    // Texts and, once taken back, what Analyzer::AnalyzeText gives for each.
    struct Batch {
        Task task = Task::Seg;
        Granularity granularity = Granularity::Word;
        std::vector<std::string> texts;
        std::vector<std::vector<TextLine>> results;
    };

    // Throws as Analyzer::SetUserDictionary does.
    OrderedPool(std::shared_ptr<const ModelSet> models, Encoding encoding, const UserDictionary& words,
                size_t threads, Rules rules = Rules::None);
    // Workers set up as the loans of pool are: its models, encoding, user
    // words, user lexicon, rules and script as they are now.
    OrderedPool(const AnalyzerPool& pool, size_t threads);
    ~OrderedPool();
    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    // Hands a batch to the next free thread and returns at once.
    void Submit(Batch batch);
    // The oldest batch not yet taken, with its results; waits for them.
    // Rethrows the failure of its analysis; throws std::logic_error when no
    // batch is out.
    Batch Take();
    // Batches submitted and not yet taken.
    size_t Pending() const;

private:
    class Work;
    std::unique_ptr<Work> _work;
};

}  // namespace tarnel

#endif

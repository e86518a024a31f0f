#ifndef TARNEL_ANALYZERPOOL_H
#define TARNEL_ANALYZERPOOL_H

#include <memory>
#include <mutex>
#include <vector>

#include "tarnel/Analyzer.h"
#include "tarnel/ModelSet.h"

namespace tarnel {

// Analyzers over one shared model set, lent out one per call, for servers
// and bindings whose callers come on any thread. An Analyzer must not be
// used by two threads at once, so each call borrows its own; the pool grows
// to the number of calls served at once and no further.
class AnalyzerPool {
public:
    // Gives its Analyzer back to the pool when destroyed.
    class Lease {
    public:
        Lease(AnalyzerPool& pool, std::unique_ptr<Analyzer> analyzer);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Analyzer& operator*() const { return *_analyzer; }
        Analyzer* operator->() const { return _analyzer.get(); }

    private:
        AnalyzerPool& _pool;
        std::unique_ptr<Analyzer> _analyzer;
    };

    AnalyzerPool(std::shared_ptr<const ModelSet> models, Encoding encoding);
    AnalyzerPool(const AnalyzerPool&) = delete;
    AnalyzerPool& operator=(const AnalyzerPool&) = delete;

    Lease Borrow();
    const std::shared_ptr<const ModelSet>& Models() const { return _models; }

private:
    void GiveBack(std::unique_ptr<Analyzer> analyzer);

    std::shared_ptr<const ModelSet> _models;
    Encoding _encoding;
    std::mutex _mutex;
    std::vector<std::unique_ptr<Analyzer>> _idle;
};

}  // namespace tarnel

#endif

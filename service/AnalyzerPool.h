#ifndef TARNEL_SERVICE_ANALYZERPOOL_H
#define TARNEL_SERVICE_ANALYZERPOOL_H

#include <memory>
#include <mutex>
#include <vector>

#include "tarnel/Analyzer.h"
#include "tarnel/ModelSet.h"

namespace Tarnel {

// Analyzers over one shared model set, lent to one request at a time. An
// Analyzer must not be shared between threads, so each worker borrows its
// own; the pool grows to the number of requests served at once and no
// further, which the server's thread count bounds.
class AnalyzerPool {
public:
    // Returns its Analyzer to the pool when destroyed.
    class Lease {
    public:
        Lease(AnalyzerPool& pool, std::unique_ptr<tarnel::Analyzer> analyzer);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        tarnel::Analyzer& operator*() const { return *_analyzer; }
        tarnel::Analyzer* operator->() const { return _analyzer.get(); }

    private:
        AnalyzerPool& _pool;
        std::unique_ptr<tarnel::Analyzer> _analyzer;
    };

    explicit AnalyzerPool(std::shared_ptr<const tarnel::ModelSet> models);

    Lease Borrow();

private:
    void GiveBack(std::unique_ptr<tarnel::Analyzer> analyzer);

    std::shared_ptr<const tarnel::ModelSet> _models;
    std::mutex _mutex;
    std::vector<std::unique_ptr<tarnel::Analyzer>> _idle;
};

}  // namespace Tarnel

#endif

#ifndef TARNEL_PYTHON_ANALYZERPOOL_H
#define TARNEL_PYTHON_ANALYZERPOOL_H

#include <memory>
#include <mutex>
#include <vector>

#include "tarnel/Analyzer.h"
#include "tarnel/ModelSet.h"

namespace tarnel_python {

// Analysers over one model set, lent out one per call. An Analyzer may be
// used by one thread at a time only, and Python threads may call the same
// object at once while the GIL is released: each call borrows its own.
class AnalyzerPool {
public:
    // Gives its analyser back to the pool when it goes out of scope.
    class Lease {
    public:
        Lease(AnalyzerPool& pool, std::unique_ptr<tarnel::Analyzer> analyzer);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        tarnel::Analyzer& operator*() { return *_analyzer; }

    private:
        AnalyzerPool& _pool;
        std::unique_ptr<tarnel::Analyzer> _analyzer;
    };

    explicit AnalyzerPool(std::shared_ptr<const tarnel::ModelSet> models);

    Lease Borrow();
    const std::shared_ptr<const tarnel::ModelSet>& Models() const { return _models; }

private:
    void GiveBack(std::unique_ptr<tarnel::Analyzer> analyzer);

    std::shared_ptr<const tarnel::ModelSet> _models;
    std::mutex _mutex;
    std::vector<std::unique_ptr<tarnel::Analyzer>> _idle;
};

}  // namespace tarnel_python

#endif

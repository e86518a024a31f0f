/*
 * Lends each caller its own Analyzer through a Lease, whose destructor hands it back. Idle ones
 * wait in a vector guarded by the mutex, and the last one returned is lent first.
 */
#include "AnalyzerPool.h"

#include <utility>

namespace Tarnel {

AnalyzerPool::Lease::Lease(AnalyzerPool& pool, std::unique_ptr<tarnel::Analyzer> analyzer)
    : _pool(pool), _analyzer(std::move(analyzer)) {}

// The pool is held by reference, so it must outlive every Lease.
AnalyzerPool::Lease::~Lease() { _pool.GiveBack(std::move(_analyzer)); }

AnalyzerPool::AnalyzerPool(std::shared_ptr<const tarnel::ModelSet> models) : _models(std::move(models)) {}

AnalyzerPool::Lease AnalyzerPool::Borrow() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_idle.empty()) {
            std::unique_ptr<tarnel::Analyzer> analyzer = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(analyzer));
        }
    }
    // Built outside the lock, so a slow construction does not hold up other threads.
    return Lease(*this, std::make_unique<tarnel::Analyzer>(_models, tarnel::Encoding::Utf8));
}

void AnalyzerPool::GiveBack(std::unique_ptr<tarnel::Analyzer> analyzer) {
    std::lock_guard<std::mutex> lock(_mutex);
    _idle.push_back(std::move(analyzer));
}

}  // namespace Tarnel

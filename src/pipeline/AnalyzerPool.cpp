#include "tarnel/AnalyzerPool.h"

#include <utility>

namespace tarnel {

AnalyzerPool::Lease::Lease(AnalyzerPool& pool, std::unique_ptr<Analyzer> analyzer)
    : _pool(pool), _analyzer(std::move(analyzer)) {}

AnalyzerPool::Lease::~Lease() { _pool.GiveBack(std::move(_analyzer)); }

AnalyzerPool::AnalyzerPool(std::shared_ptr<const ModelSet> models, Encoding encoding)
    : _models(std::move(models)), _encoding(encoding) {}

AnalyzerPool::Lease AnalyzerPool::Borrow() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_idle.empty()) {
            std::unique_ptr<Analyzer> analyzer = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(analyzer));
        }
    }
    return Lease(*this, std::make_unique<Analyzer>(_models, _encoding));
}

void AnalyzerPool::GiveBack(std::unique_ptr<Analyzer> analyzer) {
    std::lock_guard<std::mutex> lock(_mutex);
    _idle.push_back(std::move(analyzer));
}

}  // namespace tarnel

/*
 * Runs pieces on worker threads and gives them back in order of submission. Submit puts a piece
 * both in _queue, from which a worker takes it, and in _order, which TakeOldest follows; the
 * outcome waits in _done, null for success. One mutex guards these three and _stopping.
 */
#include "util/OrderedWork.h"

#include <stdexcept>

namespace tarnel::detail {

OrderedWork::OrderedWork(std::vector<std::function<void(size_t piece)>> workers) : _functions(std::move(workers)) {
    if (_functions.empty()) throw std::invalid_argument("ordered work needs a worker");
    _threads.reserve(_functions.size());
    // The thread keeps a reference to its element of _functions, so that vector must not change
    // while threads run.
    for (const std::function<void(size_t)>& work : _functions) _threads.emplace_back([this, &work] { Work(work); });
}

OrderedWork::~OrderedWork() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

void OrderedWork::Submit(size_t piece) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(piece);
        _order.push_back(piece);
    }
    _wake.notify_one();
}

size_t OrderedWork::TakeOldest() {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_order.empty()) throw std::logic_error("no piece of ordered work is out");
    const size_t piece = _order.front();
    // With 5 and then 7 submitted, a finished 7 stays in _done until 5 has been taken.
    _finished.wait(lock, [&] { return _done.count(piece) > 0; });
    const std::exception_ptr failure = _done[piece];
    _done.erase(piece);
    _order.pop_front();
    if (failure) std::rethrow_exception(failure);
    return piece;
}

size_t OrderedWork::Pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _order.size();
}

void OrderedWork::Work(const std::function<void(size_t)>& work) {
    for (;;) {
        size_t piece = 0;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            piece = _queue.front();
            _queue.pop_front();
        }
        std::exception_ptr failure;
        // An exception that left the thread function would end the program, so it is stored for
        // TakeOldest to rethrow.
        try {
            work(piece);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _done[piece] = failure;
        }
        _finished.notify_all();
    }
}

}  // namespace tarnel::detail

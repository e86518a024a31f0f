#ifndef TARNEL_UTIL_ORDEREDWORK_H
#define TARNEL_UTIL_ORDEREDWORK_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnel::detail {

// Worker threads for work handed out in pieces and taken back in the order
// it was handed out, however the workers finish. A piece is a number the
// caller gives meaning to (a slot of its own buffers); no two pieces in
// hand may share one. Each thread runs its own function on the pieces it
// takes, so each may keep its own state.
class OrderedWork {
public:
    explicit OrderedWork(std::vector<std::function<void(size_t piece)>> workers);
    // The workers finish the pieces they hold and stop; the rest are dropped.
    ~OrderedWork();
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // Hands piece to the next free worker.
    void Submit(size_t piece);
    // Waits for the oldest piece not yet taken and returns it; rethrows the
    // failure of its work (out of memory, say).
    size_t TakeOldest();
    // Pieces submitted and not yet taken.
    size_t Pending() const;

private:
    void Work(const std::function<void(size_t)>& work);

    std::vector<std::function<void(size_t)>> _functions;
    std::vector<std::thread> _threads;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::deque<size_t> _queue;
    std::deque<size_t> _order;
    std::map<size_t, std::exception_ptr> _done;
    bool _stopping = false;
};

}  // namespace tarnel::detail

#endif

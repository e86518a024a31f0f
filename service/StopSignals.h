#ifndef TARNEL_SERVICE_STOPSIGNALS_H
#define TARNEL_SERVICE_STOPSIGNALS_H

#include <atomic>
#include <functional>
#include <thread>

namespace tarnel::service {

// Turns SIGTERM and SIGINT into a call on an ordinary thread, where stopping
// the server is safe (a signal handler may do almost nothing). Construct it
// before any other thread starts, so that every thread inherits the blocked
// signals and only the watcher receives them.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Calls onStop once, on the watcher thread, when a stop signal arrives.
    void Watch(std::function<void()> onStop);
    // Ends the watch: onStop is not called after this returns. Call it
    // before whatever onStop touches is destroyed.
    void Close();

private:
    std::thread _watcher;
    std::atomic<bool> _closing{false};
};

}  // namespace tarnel::service

#endif

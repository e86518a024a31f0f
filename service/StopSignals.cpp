#include "StopSignals.h"

#include <pthread.h>
#include <signal.h>

#include <utility>

namespace tarnel::service {

namespace {

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

StopSignals::StopSignals() {
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignals::~StopSignals() { Close(); }

void StopSignals::Watch(std::function<void()> onStop) {
    _watcher = std::thread([this, onStop = std::move(onStop)] {
        const sigset_t set = StopSet();
        int signal = 0;
        if (sigwait(&set, &signal) == 0 && !_closing) onStop();
    });
}

void StopSignals::Close() {
    if (!_watcher.joinable()) return;
    // A signal to the watcher alone ends its wait if no stop signal came yet.
    if (!_closing.exchange(true)) pthread_kill(_watcher.native_handle(), SIGTERM);
    _watcher.join();
}

}  // namespace tarnel::service

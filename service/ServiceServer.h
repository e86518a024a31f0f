#ifndef TARNEL_SERVICE_SERVICESERVER_H
#define TARNEL_SERVICE_SERVICESERVER_H

#include <atomic>
#include <memory>
#include <string>

#include "RequestHandler.h"
#include "ServeOptions.h"

namespace httplib {
class Server;
}

namespace tarnel::service {

// The HTTP side: cpp-httplib with a pool of worker threads, every request
// passed to the RequestHandler, and the errors httplib raises itself (a body
// over the limit, a malformed request) answered in the handler's JSON form.
class ServiceServer {
public:
    ServiceServer(RequestHandler& handler, const ServeOptions& options);
    ~ServiceServer();

    // Binds the address; false with a message when it cannot.
    bool Bind(std::string& message);
    // The bound port (the chosen one for port 0).
    int Port() const { return _port; }
    // Serves until Stop; requests already being served are finished first.
    bool Serve();
    // Safe from any thread.
    void Stop();

private:
    void Route();

    RequestHandler& _handler;
    ServeOptions _options;
    std::unique_ptr<httplib::Server> _server;
    int _port = -1;
    int _socket = -1;
    std::atomic<bool> _ended{false};
};

}  // namespace tarnel::service

#endif

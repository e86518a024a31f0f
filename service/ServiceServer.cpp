#include "ServiceServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <exception>
#include <iostream>
#include <thread>

namespace tarnel::service {

namespace {

// A worker thread serves one connection for as long as it is kept alive, so
// other connections wait meanwhile: a connection is closed after this many
// requests, and after this long idle, to let the waiting ones in.
const size_t kKeepAliveRequests = 10;
const time_t kKeepAliveSeconds = 1;
// After a request that kept its worker this long the connection is closed,
// which puts the worker back in turn for the connections waiting; quick
// requests keep their connection.
const auto kLongRequest = std::chrono::milliseconds(10);
// httplib listens with a backlog of 5: many clients connecting at once would
// see their connections dropped and retried a second later.
const int kListenBacklog = 1024;

void Answer(const HttpReply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (!reply.allow.empty()) response.set_header("Allow", reply.allow);
    response.set_content(reply.body, reply.contentType.c_str());
}

// Messages for the errors httplib raises before any handler runs.
std::string ErrorMessage(int status, size_t maxBodyBytes) {
    if (status == 413) return "the body is larger than " + std::to_string(maxBodyBytes) + " bytes";
    if (status == 404) return "no such path; the paths are /, /health and /v1/analyze";
    return "the request is not well-formed HTTP";
}

}  // namespace

ServiceServer::ServiceServer(RequestHandler& handler, const ServeOptions& options)
    : _handler(handler), _options(options), _server(std::make_unique<httplib::Server>()) {
    const int threads = _options.threads;
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    _server->set_payload_max_length(_options.maxBodyBytes);
    _server->set_keep_alive_max_count(kKeepAliveRequests);
    _server->set_keep_alive_timeout(kKeepAliveSeconds);
    _server->set_socket_options([this](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        _socket = socket;
    });
    // Headers and body go out in separate writes; without this a small reply
    // waits for the client's delayed acknowledgement.
    _server->set_tcp_nodelay(true);
    Route();
}

ServiceServer::~ServiceServer() = default;

bool ServiceServer::Bind(std::string& message) {
    if (_options.port == 0) {
        _port = _server->bind_to_any_port(_options.host);
    } else if (_server->bind_to_port(_options.host, _options.port)) {
        _port = _options.port;
    }
    if (_port > 0) {
        // Listening again on a listening socket only changes its backlog.
        listen(_socket, kListenBacklog);
        return true;
    }
    message = "cannot listen on " + _options.host + ":" + std::to_string(_options.port) +
              " (address in use, or not an address of this machine)";
    return false;
}

bool ServiceServer::Serve() {
    const bool served = _server->listen_after_bind();
    _ended = true;
    return served;
}

void ServiceServer::Stop() {
    // httplib ignores a stop that comes before its accept loop runs.
    while (!_server->is_running() && !_ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _server->stop();
}

void ServiceServer::Route() {
    const auto handle = [this](const httplib::Request& request, const std::string& body, httplib::Response& response) {
        const auto start = std::chrono::steady_clock::now();
        try {
            Answer(_handler.Handle(request.method, request.path, body), response);
        } catch (const std::exception& e) {
            std::cerr << "tarnel-serve: " << e.what() << std::endl;
            Answer(RequestHandler::Error(500, "internal error"), response);
        }
        if (std::chrono::steady_clock::now() - start > kLongRequest) response.set_header("Connection", "close");
    };
    // Bodies are read here rather than by httplib, which would refuse a body
    // sent as a form (curl's default type) beyond 8 KB, and parse it.
    const size_t maxBodyBytes = _options.maxBodyBytes;
    const auto withBody = [handle, maxBodyBytes](const httplib::Request& request, httplib::Response& response,
                                                 const httplib::ContentReader& reader) {
        if (request.is_multipart_form_data()) {
            Answer(RequestHandler::Error(400, "the body must be JSON, not multipart form data"), response);
            response.set_header("Connection", "close");
            return;
        }
        std::string body;
        const bool read = reader([&body](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        if (!read) {
            // httplib has set 413 for a body over the limit, 400 for a broken one.
            const int status = response.status == 413 ? 413 : 400;
            Answer(RequestHandler::Error(status, ErrorMessage(status, maxBodyBytes)), response);
            response.set_header("Connection", "close");
            return;
        }
        handle(request, body, response);
    };
    const auto withoutBody = [handle](const httplib::Request& request, httplib::Response& response) {
        handle(request, request.body, response);
    };
    const char* const anyPath = ".*";
    _server->Get(anyPath, withoutBody);
    _server->Options(anyPath, withoutBody);
    _server->Post(anyPath, withBody);
    _server->Put(anyPath, withBody);
    _server->Patch(anyPath, withBody);
    _server->Delete(anyPath, withBody);
    _server->set_error_handler([maxBodyBytes](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        Answer(RequestHandler::Error(response.status, ErrorMessage(response.status, maxBodyBytes)), response);
    });
}

}  // namespace tarnel::service

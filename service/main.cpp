/*
 * Runs the HTTP service from its command line to its exit code. The options are parsed first; then
 * the models and the lexicon are loaded, the address is bound, the signal watcher starts and
 * requests are served until a stop. The exit code is 0 for help or a normal stop, 2 for bad
 * arguments and 1 when starting or serving fails.
 */
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "RequestHandler.h"
#include "ServeOptions.h"
#include "ServiceServer.h"
#include "StopSignals.h"
#include "tarnel/tarnel.h"

namespace {

std::shared_ptr<const tarnel::ModelSet> LoadModels(const std::string& dataDir) {
    const std::string directory = dataDir.empty() ? tarnel::ModelSet::DefaultDirectory() : dataDir;
    tarnel::ModelParts parts = tarnel::ModelParts::All();
    // The first try asks for the entity models too; its failure is dropped, so only the second
    // try's reason is printed.
    parts.entities = true;
    try {
        return tarnel::ModelSet::Load(directory, parts);
    } catch (const tarnel::LoadFailure&) {
        // A set without the entity models serves every other task.
    }
    try {
        return tarnel::ModelSet::Load(directory, tarnel::ModelParts::All());
    } catch (const tarnel::LoadFailure& failure) {
        std::cerr << "tarnel-serve: cannot load the models from " << directory << ": " << failure.Error().Describe()
                  << "\n";
        return nullptr;
    }
}

// The likely words of path, read once for every request; false after a message.
bool LoadLexicon(const std::string& path, tarnel::service::RequestHandler& handler) {
    if (path.empty()) return true;
    try {
        handler.SetUserLexicon(tarnel::UserLexicon::Load(path, tarnel::Encoding::Utf8));
    } catch (const tarnel::LoadFailure& failure) {
        std::cerr << "tarnel-serve: cannot load the lexicon: " << failure.Error().Describe() << "\n";
        return false;
    }
    return true;
}

int Serve(const tarnel::service::ServeOptions& options) {
    // Before any thread exists, so that only the watcher sees the signals.
    tarnel::service::StopSignals signals;
    const auto models = LoadModels(options.dataDir);
    if (!models) return 1;
    tarnel::service::RequestHandler handler(models, {options.maxBodyBytes, options.maxLineBytes});
    if (!LoadLexicon(options.lexicon, handler)) return 1;
    // The server keeps a reference to handler, which is declared first so that it outlives the
    // server.
    tarnel::service::ServiceServer server(handler, options);
    std::string message;
    if (!server.Bind(message)) {
        std::cerr << "tarnel-serve: " << message << "\n";
        return 1;
    }
    // A stop signal that came during loading is blocked but still pending, and is taken as soon as
    // this watch begins. After a failed Bind there is no watcher to end.
    signals.Watch([&server] { server.Stop(); });
    std::cout << "tarnel-serve: models from " << models->Directory() << ", " << options.threads
              << " threads, listening on http://" << options.host << ":" << server.Port() << "/" << std::endl;
    const bool served = server.Serve();
    // The watcher is joined here because its callback uses server, which is destroyed before
    // signals on return.
    signals.Close();
    std::cout << "tarnel-serve: stopped" << std::endl;
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    tarnel::service::ServeOptions options;
    std::string message;
    switch (options.Parse(argc, argv, message)) {
    case tarnel::service::ServeOptions::Outcome::Help:
        std::cout << tarnel::service::ServeOptions::Usage();
        return 0;
    case tarnel::service::ServeOptions::Outcome::Error:
        std::cerr << "tarnel-serve: " << message << "\n" << tarnel::service::ServeOptions::Usage();
        return 2;
    case tarnel::service::ServeOptions::Outcome::Run:
        break;
    }
    try {
        return Serve(options);
    } catch (const std::exception& e) {
        std::cerr << "tarnel-serve: " << e.what() << "\n";
        return 1;
    }
}

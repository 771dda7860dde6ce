// The time service's entry point: reads the command line, loads the certificate, serves until a
// SIGINT or SIGTERM.

#include "TimeService.h"
#include <CLI/CLI.hpp>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

// Settings of one run. The command line parser writes straight into these members, so a value set
// here holds whenever its option is not given.
struct Options {
    std::string certificate;
    std::string key;
    std::string host = "127.0.0.1";
    int port = 8443;
    std::string portFile;
    timeservice::TimeService::Limits limits;
};

// Written whole and renamed, so a reader never sees half a number.
bool WritePortFile(const std::string& path, int port) {
    // The partial file sits beside the target, so the rename stays within one directory.
    const std::string partial = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(partial);
        out << port << '\n';
        if (!out) return false;
    }
    std::error_code error;
    // The error_code overload reports a failure through the return value instead of throwing.
    std::filesystem::rename(partial, path, error);
    return !error;
}

// SIGINT and SIGTERM are taken by one thread with sigwait, where stopping the server is safe.
std::thread StopOnSignal(timeservice::TimeService& service, sigset_t signals) {
    // The signal set is copied into the thread, but the service is held by reference, so the
    // thread must be joined before the service is destroyed.
    return std::thread([&service, signals] {
        int received = 0;
        // Works only while both signals are blocked in every thread; otherwise their default
        // action could end the process first.
        sigwait(&signals, &received);
        std::cerr << "time-service: signal " << received << ", stopping\n";
        service.Stop();
    });
}

}  // namespace

// Exits with 0 after a stop by signal or a request for help, 2 for a bad command line, and 1 when
// the certificate, the port, the port file or the server fails.
int main(int argc, char** argv) {
    CLI::App cli{"The game's time service: GET /session/timestamp answers {\"timestamp\":N} over HTTPS."};
    Options options;
    cli.add_option("--cert", options.certificate, "PEM certificate chain of the server")
        ->required()
        ->check(CLI::ExistingFile);
    cli.add_option("--key", options.key, "PEM private key of the certificate")
        ->required()
        ->check(CLI::ExistingFile);
    cli.add_option("--host", options.host, "Address to listen on (default 127.0.0.1)");
    cli.add_option("--port", options.port, "Port to listen on; 0 picks a free one (default 8443)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--port-file", options.portFile, "Write the port listened on to this file");
    cli.add_option("--rate", options.limits.requestsPerMinute, "Requests a minute per client address")
        ->check(CLI::Range(1.0, 100000.0));
    cli.add_option("--burst", options.limits.burst, "Requests a client address may make at once")
        ->check(CLI::Range(1.0, 10000.0));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help through the same exception, with exit code 0; all its other codes
        // become 2.
        return cli.exit(error) == 0 ? 0 : 2;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so all inherit it

    timeservice::TimeService service(options.certificate, options.key, options.limits,
                                     [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    if (!service.Valid()) {
        std::cerr << "time-service: cannot load the certificate " << options.certificate << " or the key "
                  << options.key << '\n';
        return 1;
    }
    const int port = service.Bind(options.host, options.port);
    if (port < 0) {
        std::cerr << "time-service: cannot listen on " << options.host << ':' << options.port << '\n';
        return 1;
    }
    // Written after binding, so it holds the real port even when --port is 0.
    if (!options.portFile.empty() && !WritePortFile(options.portFile, port)) {
        std::cerr << "time-service: cannot write the port file " << options.portFile << '\n';
        return 1;
    }
    std::cerr << "time-service: listening on https://" << options.host << ':' << port
              << "/session/timestamp\n";
    // Started only after the last early return: leaving main with a thread that is still joinable
    // would terminate the process.
    std::thread stopper = StopOnSignal(service, signals);
    const bool ran = service.Run();
    if (!ran) {
        std::cerr << "time-service: the server stopped with an error\n";
        // Without a signal the stopper would still be waiting in sigwait and the join below would
        // hang, so it is sent one directly.
        pthread_kill(stopper.native_handle(), SIGTERM);
    }
    // The stopper uses `service`, which lives until main returns.
    stopper.join();
    return ran ? 0 : 1;
}

#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the web tests: it binds port 0, answers scripted
// routes (status, headers, body, a delay before answering, a body without a length), one
// thread per connection, one request per connection. Stop (or destruction) wakes every wait
// and joins every thread.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::testing {

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
        std::vector<std::pair<std::string, std::string>> headers;
        bool sendLength = true;  // false: no Content-Length, the body ends with the connection
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool listening() const { return port_ != 0; }
    int port() const { return port_; }
    // http://127.0.0.1:<port><path>
    std::string Url(const std::string& path) const;
    // Unknown paths answer 404.
    void SetRoute(const std::string& path, Route route);
    // Request targets received so far, in order.
    std::vector<std::string> requests() const;
    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);
    bool WaitReadable(int fd, int timeoutMs);  // false on stop or timeout

    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::vector<int> connections_;
    std::vector<std::thread> threads_;
    std::thread acceptThread_;
};

}  // namespace engine::testing

/*
 * Serves canned HTTP responses on a loopback port and records the target of each request line it
 * can parse. One thread accepts connections and starts a Serve thread for each; routes, recorded
 * targets, open descriptors and the thread list are shared under mutex_. Stopping sets a flag,
 * writes to a pipe that the waits poll beside their sockets, and then joins the accept thread
 * before the connection threads.
 */
#include "tests/engine/app/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine::testing {
namespace {

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole test process.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // the client went away
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back for Url.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        return;
    }
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
    for (int fd : {listenFd_, wakeRead_, wakeWrite_}) {
        if (fd >= 0) ::close(fd);
    }
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::SetRoute(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::Stop() {
    // Only the first call does the work, so the destructor may follow an explicit Stop.
    if (stopping_.exchange(true)) return;
    if (wakeWrite_ >= 0) {
        char c = 1;
        (void)!::write(wakeWrite_, &c, 1);  // the pipe stays readable: wakes every poll
    }
    {
        std::lock_guard lock(mutex_);
        for (int fd : connections_)
            ::shutdown(fd, SHUT_RDWR);  // unblocks a send to a client that stopped reading
    }
    // Once the accept thread has ended nothing appends to threads_, so the swap below takes them
    // all. The joins run without mutex_ because Serve needs it to finish.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    for (std::thread& t : threads)
        t.join();
}

// Returns false on timeout, poll failure or stop. A timeout of -1 waits without limit. Hangups and
// errors on fd count as readable, leaving the next call on fd to report them.
bool LoopbackHttpServer::WaitReadable(int fd, int timeoutMs) {
    pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {fd, POLLIN, 0}};
    int count = fd >= 0 ? 2 : 1;
    for (;;) {
        int n = ::poll(fds, static_cast<nfds_t>(count), timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || stopping_.load() || (fds[0].revents & POLLIN)) return false;
        return count == 2 && fds[1].revents != 0;
    }
}

void LoopbackHttpServer::AcceptLoop() {
    while (WaitReadable(listenFd_, -1)) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // Stop sets the flag before it takes mutex_, so a new connection is either refused here or
        // already listed when Stop shuts connections down.
        if (stopping_.load()) {
            ::close(fd);
            break;
        }
        connections_.push_back(fd);
        threads_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16 * 1024) {
        // The 5000 ms limit applies to each wait, not to the whole request.
        if (!WaitReadable(fd, 5000)) break;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    size_t lineEnd = request.find("\r\n");
    size_t space1 = request.find(' ');
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
    // "/a?b=1". A line without two spaces gets no response.
    size_t space2 = space1 == std::string::npos ? space1 : request.find(' ', space1 + 1);
    if (lineEnd != std::string::npos && space2 != std::string::npos && space2 < lineEnd) {
        std::string target = request.substr(space1 + 1, space2 - space1 - 1);
        Route route;
        route.status = 404;
        route.body = "not found";
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(target);
            // The query is dropped for lookup only: "/a?b=1" is recorded whole but matches route
            // "/a". Copying the route lets the lock go before the delay and the sends.
            auto it = routes_.find(target.substr(0, target.find('?')));
            if (it != routes_.end()) route = it->second;
        }
        // The delay ends early when the server stops; a client hanging up does not end it.
        bool go = true;
        if (route.delay.count() > 0) {
            pollfd wake{wakeRead_, POLLIN, 0};
            // Zero means the full delay passed without a wake byte.
            go = ::poll(&wake, 1, static_cast<int>(route.delay.count())) == 0;
        }
        if (go && !stopping_.load()) {
            std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " +
                               Reason(route.status) + "\r\nConnection: close\r\n";
            // Without a length, the client finds the end of the body when the connection closes.
            if (route.sendLength)
                head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
            for (const auto& [name, value] : route.headers)
                head += name + ": " + value + "\r\n";
            head += "\r\n";
            if (SendAll(fd, head.data(), head.size()))
                SendAll(fd, route.body.data(), route.body.size());
        }
    }
    // The descriptor leaves the list before it is closed, under one lock, so Stop cannot shut down
    // a reused number.
    std::lock_guard lock(mutex_);
    connections_.erase(std::remove(connections_.begin(), connections_.end(), fd),
                       connections_.end());
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace engine::testing

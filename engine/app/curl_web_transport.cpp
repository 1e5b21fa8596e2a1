/*
 * Fetches URLs with libcurl, each transfer on a thread of its own. Get starts a worker that runs
 * Perform and hands the response to the completion on that same thread, unless the transfer was
 * cancelled. Perform makes one request per redirect hop, checking the URL anew each time and
 * keeping a single deadline over all hops; the libcurl callbacks leave their findings in a Hop,
 * which Perform reads once the request ends. Workers are joined by a later Get or by the
 * destructor, which stops them first.
 */
#include "engine/app/curl_web_transport.h"
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/app/curl_library.h"
#include "engine/app/web_url.h"

namespace engine {
namespace {

// How often a worker waiting on a quiet socket looks at its cancel flags.
constexpr int kPollMilliseconds = 20;

// State of one request, shared with the libcurl callbacks. They can only make libcurl fail, so the
// flags record why, for Perform to report.
struct Hop {
    std::vector<uint8_t> body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    bool loopbackOnly = false;
    bool refusedAddress = false;
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* hop = static_cast<Hop*>(user);
    size_t len = size * count;
    // The body never exceeds maxBytes, so this subtraction cannot wrap, whereas adding len to the
    // size might. With a limit of 1000 and 900 bytes held, 100 more fit and 101 end the transfer.
    if (len > hop->maxBytes - hop->body.size()) {
        hop->tooLarge = true;
        return 0;  // anything but `len` ends the transfer
    }
    hop->body.insert(hop->body.end(), data, data + len);
    return len;
}

bool IsLoopbackAddress(const sockaddr& addr) {
    if (addr.sa_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(addr);
        // Any IPv4 address whose first byte is 127 counts; for IPv6 only the single loopback
        // address does.
        return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
    }
    if (addr.sa_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(addr);
        return std::memcmp(&v6.sin6_addr, &in6addr_loopback, sizeof(in6_addr)) == 0;
    }
    return false;
}

// The last word on the host policy: whatever a name resolved to, the socket opens only towards
// the loopback address.
curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* hop = static_cast<Hop*>(user);
    if (hop->loopbackOnly && !IsLoopbackAddress(address->addr)) {
        hop->refusedAddress = true;
        return CURL_SOCKET_BAD;
    }
    // Close-on-exec keeps the socket out of programs this process may start.
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// libcurl's own reading of the URL must agree with ours on the scheme and, when it matters, on
// the host; a URL the two parsers read differently is refused.
std::string CheckWithCurlParser(const CurlLibrary& curl, const std::string& url,
                                bool loopbackOnly) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl.url(), curl.url_cleanup);
    if (!u || curl.url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return "Malformed URL";
    auto part = [&](CURLUPart which) {
        char* text = nullptr;
        std::string out;
        // The text is allocated by libcurl and has to go back through its own free, which accepts
        // null. A part that cannot be read comes out empty, and an empty scheme is refused below.
        if (curl.url_get(u.get(), which, &text, 0) == CURLUE_OK && text) out = text;
        curl.free(text);
        return out;
    };
    std::string scheme = part(CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return "Unsupported URL scheme '" + scheme + "' (only http and https)";
    std::string host = part(CURLUPART_HOST);
    if (loopbackOnly && !IsLoopbackHost(host))
        return "Host '" + host + "' refused: only the loopback address is allowed here";
    return {};
}

WebTransportResponse Failure(WebResult result, std::string error) {
    WebTransportResponse r;
    r.result = result;
    r.error = std::move(error);
    return r;
}

// libcurl's functions are reached through the loaded table, so each deleter carries a pointer to
// it.
struct MultiDeleter {
    const CurlLibrary* curl;
    void operator()(CURLM* m) const { curl->multi_cleanup(m); }
};
struct EasyDeleter {
    const CurlLibrary* curl;
    void operator()(CURL* e) const { curl->easy_cleanup(e); }
};

}  // namespace

// libcurl is opened by the first transfer (CurlLibrary), not here: most runs make none.
CurlWebTransport::CurlWebTransport() = default;

CurlWebTransport::~CurlWebTransport() {
    std::vector<Worker> workers;
    {
        // The list is taken out under the lock and joined outside it. All workers are told to stop
        // before the first join, so they wind down together rather than one after another.
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (Worker& w : workers)
        w.stop->store(true);
    for (Worker& w : workers) {
        if (w.thread.joinable()) w.thread.join();
    }
}

// The caller holds mutex_. A worker marked finished has little left to do but return, so the join
// is brief; it is required, because destroying a joinable std::thread ends the program.
void CurlWebTransport::ReapFinished() {
    auto done = [](Worker& w) {
        if (!w.finished->load()) return false;
        if (w.thread.joinable()) w.thread.join();
        return true;
    };
    workers_.erase(std::remove_if(workers_.begin(), workers_.end(), done), workers_.end());
}

void CurlWebTransport::Get(WebTransfer transfer, Completion complete) {
    Worker w;
    // The flags are shared pointers because the Worker moves into workers_ while its thread goes
    // on using them.
    w.finished = std::make_shared<std::atomic<bool>>(false);
    w.stop = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    ReapFinished();
    w.thread = std::thread([transfer = std::move(transfer), complete = std::move(complete),
                            finished = w.finished, stop = w.stop]() mutable {
        WebTransportResponse response = Perform(transfer, *stop);
        // Read again after Perform, so a transfer cancelled just as it finished does not reach the
        // completion either.
        bool cancelled = (transfer.cancelled && transfer.cancelled->load()) || stop->load();
        if (!cancelled && complete) complete(std::move(response));
        complete = nullptr;  // its captures go before the thread counts as finished
        finished->store(true);
    });
    workers_.push_back(std::move(w));
}

WebTransportResponse CurlWebTransport::Perform(const WebTransfer& transfer,
                                               const std::atomic<bool>& stop) {
    std::string unavailable;
    const CurlLibrary* library = CurlLibrary::Get(unavailable);
    if (!library) return Failure(WebResult::ConnectionError, unavailable);
    const CurlLibrary& curl = *library;
    using Clock = std::chrono::steady_clock;
    const WebLimits& limits = transfer.limits;
    auto stopped = [&] {
        return stop.load() || (transfer.cancelled && transfer.cancelled->load());
    };
    const Clock::time_point deadline = Clock::now() + limits.totalTimeout;
    std::string url = transfer.url;

    // With maxRedirects at 2, hops 0 and 1 may redirect and a redirect from hop 2 is an error:
    // three requests at most.
    for (int hop = 0;; ++hop) {
        std::string refusal = CheckWebUrl(url, transfer.loopbackOnly);
        if (refusal.empty()) refusal = CheckWithCurlParser(curl, url, transfer.loopbackOnly);
        if (!refusal.empty()) {
            return Failure(WebResult::ConnectionError,
                           hop == 0 ? refusal : "Redirect refused: " + refusal);
        }
        auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // libcurl takes a timeout of 0 as none at all, so a spent deadline has to end here. With
        // 10000 ms in total and 4000 used by the first hop, the next one gets 6000.
        if (remaining.count() <= 0) {
            return Failure(
                WebResult::ConnectionError,
                "Request timed out after " + std::to_string(limits.totalTimeout.count()) + " ms");
        }

        std::unique_ptr<CURL, EasyDeleter> easy(curl.easy_init(), EasyDeleter{&curl});
        std::unique_ptr<CURLM, MultiDeleter> multi(curl.multi_init(), MultiDeleter{&curl});
        if (!easy || !multi) return Failure(WebResult::ConnectionError, "libcurl did not start");
        Hop state;
        state.maxBytes = limits.maxResponseBytes;
        state.loopbackOnly = transfer.loopbackOnly;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        CURL* e = easy.get();
        curl.easy_setopt(e, CURLOPT_URL, url.c_str());
        curl.easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Transfers run on worker threads, while signals, which libcurl may otherwise use for
        // timeouts, concern the whole process.
        curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A transfer stopped during a name lookup lets the resolver thread finish on its own
        // (it owns what it touches and frees it) instead of waiting for getaddrinfo to return,
        // which can take many seconds and would hold up quitting.
        curl.easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
        curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
#else
        curl.easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // hops are followed below
        curl.easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
        curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::min(limits.connectTimeout, remaining).count()));
        curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
        // Ends a response early when its announced size is too large; OnWrite counts the bytes
        // that really arrive, announced or not.
        curl.easy_setopt(
            e, CURLOPT_MAXFILESIZE_LARGE,
            static_cast<curl_off_t>(std::min<size_t>(limits.maxResponseBytes, INT64_MAX)));
        curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to decoded bytes
        curl.easy_setopt(e, CURLOPT_USERAGENT, "StickFighter");
        curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, OnWrite);
        curl.easy_setopt(e, CURLOPT_WRITEDATA, &state);
        curl.easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
        curl.easy_setopt(e, CURLOPT_OPENSOCKETDATA, &state);
        if (transfer.loopbackOnly) curl.easy_setopt(e, CURLOPT_PROXY, "");

        curl.multi_add_handle(multi.get(), e);
        int running = 1;
        CURLcode code = CURLE_OK;
        while (running && !stopped()) {
            if (curl.multi_perform(multi.get(), &running) != CURLM_OK) {
                // A transfer broken off here may have no result message, and the initial CURLE_OK
                // would then pass for success.
                code = CURLE_FAILED_INIT;
                break;
            }
            if (running) curl.multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(multi.get(), &left)) {
            if (msg->msg == CURLMSG_DONE) code = msg->data.result;
        }
        curl.multi_remove_handle(multi.get(), e);

        // Has to come before `code` is looked at, since a transfer stopped halfway leaves it at
        // CURLE_OK.
        if (stopped()) return Failure(WebResult::ConnectionError, "Request aborted");
        std::string detail = errorBuffer[0] ? errorBuffer : curl.easy_strerror(code);
        // The callbacks' flags are tested ahead of the general codes because libcurl reports such
        // a refusal only as a write or connection error.
        if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            return Failure(
                WebResult::DataProcessingError,
                "Response larger than " + std::to_string(limits.maxResponseBytes) + " bytes");
        }
        if (state.refusedAddress) {
            return Failure(WebResult::ConnectionError,
                           "Connection refused: the address is outside the loopback range");
        }
        if (code == CURLE_OPERATION_TIMEDOUT)
            return Failure(WebResult::ConnectionError, "Request timed out (" + detail + ")");
        if (code == CURLE_BAD_CONTENT_ENCODING)
            return Failure(WebResult::DataProcessingError, "Bad content encoding (" + detail + ")");
        if (code != CURLE_OK) return Failure(WebResult::ConnectionError, detail);

        long status = 0;
        curl.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        // libcurl gives the redirect target as an absolute URL in memory owned by the easy handle,
        // so it is copied into `url` before the next turn of the loop frees that handle.
        char* location = nullptr;
        curl.easy_getinfo(e, CURLINFO_REDIRECT_URL, &location);
        // With maxRedirects at 0 the redirect response itself is returned, with its status and
        // body.
        if (status >= 300 && status < 400 && location && limits.maxRedirects > 0) {
            if (hop >= limits.maxRedirects) {
                return Failure(
                    WebResult::ConnectionError,
                    "Too many redirects (more than " + std::to_string(limits.maxRedirects) + ")");
            }
            url = location;
            continue;
        }
        // Any completed exchange counts as Success, a 404 included; judging the status is left to
        // the caller.
        WebTransportResponse ok;
        ok.result = WebResult::Success;
        ok.status = status;
        ok.body = std::move(state.body);
        return ok;
    }
}

}  // namespace engine

// Quitting while a web request waits on a slow name lookup. This program defines getaddrinfo
// itself, so the lookups libcurl's resolver thread makes land here: the name kHeldHost blocks
// until the test lets it go, every other name goes on to the C library. The whole libcurl path
// runs as in the game; only the lookup's answer is held back. It is a program of its own so no
// other test runs with the hook.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/app/curl_web_transport.h"
#include "engine/app/web_request.h"
#include "engine/app/web_service.h"
#include "engine/core/engine.h"

namespace {

constexpr const char* kHeldHost = "held-lookup.invalid";

// What the held lookup is doing; the test holds `released`.
struct HeldLookup {
    std::mutex mutex;
    std::condition_variable changed;
    int entered = 0;
    int returned = 0;
    bool released = false;
};

// Never destroyed: a resolver thread libcurl let go of may still be inside the hook at exit.
HeldLookup& Held() {
    static HeldLookup* held = new HeldLookup;
    return *held;
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** res) {
    if (node && std::strcmp(node, kHeldHost) == 0) {
        HeldLookup& h = Held();
        std::unique_lock lock(h.mutex);
        ++h.entered;
        h.changed.notify_all();
        h.changed.wait(lock, [&] { return h.released; });
        ++h.returned;
        h.changed.notify_all();
        return EAI_NONAME;
    }
    using Real = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    return real ? real(node, service, hints, res) : EAI_FAIL;
}

namespace engine {
namespace {

using namespace std::chrono_literals;

// Bounds that only keep a broken build from hanging the suite; a working one never nears them.
constexpr auto kFailsafe = 60s;

class SlowLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment would be looked up instead of the held name.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        HoldNextLookups();
    }
    void TearDown() override { LetGoAndWaitForTheLookups(); }

    static void HoldNextLookups() {
        HeldLookup& h = Held();
        std::lock_guard lock(h.mutex);
        h.entered = h.returned = 0;
        h.released = false;
    }
    // The resolver thread ends on its own once let go; wait for it so the next case starts
    // from a quiet hook.
    static void LetGoAndWaitForTheLookups() {
        Release();
        HeldLookup& h = Held();
        std::unique_lock lock(h.mutex);
        h.changed.wait_for(lock, kFailsafe, [&] { return h.returned == h.entered; });
    }

    static bool WaitUntilLookupHeld() {
        HeldLookup& h = Held();
        std::unique_lock lock(h.mutex);
        return h.changed.wait_for(lock, kFailsafe, [&] { return h.entered > 0; });
    }
    static int LookupsReturned() {
        HeldLookup& h = Held();
        std::lock_guard lock(h.mutex);
        return h.returned;
    }
    static void Release() {
        HeldLookup& h = Held();
        std::lock_guard lock(h.mutex);
        h.released = true;
        h.changed.notify_all();
    }

    // Runs `quit` on a thread of its own. True when it ended while the lookup was still held
    // back; a quit that waits for the lookup is let go after the failsafe so the test fails
    // instead of hanging.
    static bool QuitsWhileTheLookupIsHeld(std::function<void()> quit) {
        std::packaged_task<void()> task(std::move(quit));
        std::future<void> done = task.get_future();
        std::thread quitter(std::move(task));
        bool quick = done.wait_for(kFailsafe) == std::future_status::ready;
        bool heldThroughout = LookupsReturned() == 0;
        Release();
        quitter.join();
        return quick && heldThroughout;
    }
};

TEST_F(SlowLookupTest, QuittingDuringANameLookupDoesNotWaitForIt) {
    // The quit as the game does it: the engine goes while a request is still in flight; and the
    // transport alone, with nothing cancelled before it is destroyed.
    for (bool wholeEngine : {true, false}) {
        HoldNextLookups();
        SCOPED_TRACE(wholeEngine ? "engine" : "transport");
        const std::string url = std::string("http://") + kHeldHost + "/config";
        if (wholeEngine) {
            auto engine = std::make_unique<Engine>();
            auto request = std::make_shared<WebRequest>(url);
            request->Send();
            ASSERT_TRUE(WaitUntilLookupHeld());
            EXPECT_TRUE(QuitsWhileTheLookupIsHeld([&] { engine.reset(); }));
            EXPECT_FALSE(request->done());  // a request whose engine is gone never ends
        } else {
            auto transport = std::make_unique<CurlWebTransport>();
            std::atomic<bool> answered{false};
            WebTransfer transfer;
            transfer.url = url;
            transport->Get(transfer, [&](WebTransportResponse) { answered = true; });
            ASSERT_TRUE(WaitUntilLookupHeld());
            EXPECT_TRUE(QuitsWhileTheLookupIsHeld([&] { transport.reset(); }));
            EXPECT_FALSE(answered);  // nobody is left to take the answer
        }
        LetGoAndWaitForTheLookups();
        EXPECT_EQ(LookupsReturned(), 1);  // the lookup that was let go still ended
    }
}

// Without a quit the held lookup is waited for as before and ends the request as a failure.
TEST_F(SlowLookupTest, AReleasedLookupEndsTheRequestAsAConnectionError) {
    Engine engine;
    WebRequest request(std::string("http://") + kHeldHost + "/config");
    request.Send();
    ASSERT_TRUE(WaitUntilLookupHeld());
    engine.Step(1.f / 60.f);
    EXPECT_FALSE(request.done());
    Release();
    auto deadline = std::chrono::steady_clock::now() + kFailsafe;
    while (!request.done() && std::chrono::steady_clock::now() < deadline) {
        engine.Step(1.f / 60.f);
        if (!request.done()) std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(request.done());
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
    EXPECT_NE(request.error().find(kHeldHost), std::string::npos) << request.error();
}

}  // namespace
}  // namespace engine

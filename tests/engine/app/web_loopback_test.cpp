// Web requests over real sockets: libcurl on its worker threads against a server of our own on
// the loopback address. Waits poll the frame loop with a generous bound; the timeouts under
// test are short so the suite stays fast.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/curl_web_transport.h"
#include "engine/app/web_request.h"
#include "engine/app/web_service.h"
#include "engine/core/log.h"
#include "tests/engine/app/loopback_http_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackHttpServer;

class LoopbackWebTest : public ::testing::Test {
protected:
    LoopbackWebTest() { WebService::Of(engine).allowOnlyLoopback = true; }

    void SetUp() override { ASSERT_TRUE(server.listening()); }

    // Steps frames until the request is done (bounded: a broken transfer fails the test).
    bool StepUntilDone(const WebRequest& request) {
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!request.done() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 60.f);
            if (!request.done()) std::this_thread::sleep_for(2ms);
        }
        return request.done();
    }

    static LoopbackHttpServer::Route Body(std::string body, int status = 200) {
        LoopbackHttpServer::Route r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static LoopbackHttpServer::Route Redirect(std::string location) {
        LoopbackHttpServer::Route r;
        r.status = 302;
        r.headers = {{"Location", std::move(location)}};
        return r;
    }

    LoopbackHttpServer server;  // outlives the engine, so workers never wait on a dead server
    Engine engine;
};

TEST_F(LoopbackWebTest, BinaryBodiesArriveIntact) {
    std::string body;
    for (int round = 0; round < 300; ++round) {
        for (int b = 0; b < 256; ++b)
            body.push_back(static_cast<char>(b));
    }
    body.insert(0, std::string("\0\xFF\0", 3));
    server.SetRoute("/blob", Body(body));
    WebRequest request(server.Url("/blob"));
    request.Send();
    EXPECT_FALSE(request.done());
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.result(), WebResult::Success) << request.error();
    EXPECT_EQ(request.responseCode(), 200);
    ASSERT_EQ(request.bytes().size(), body.size());
    EXPECT_TRUE(std::equal(body.begin(), body.end(), request.bytes().begin(),
                           [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
}

TEST_F(LoopbackWebTest, LocalhostByNameReachesTheServer) {
    server.SetRoute("/hello", Body("hi"));
    WebRequest request("http://localhost:" + std::to_string(server.port()) + "/hello");
    request.Send();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.text(), "hi") << request.error();
}

TEST_F(LoopbackWebTest, ErrorStatusesAreProtocolErrorsWithTheirBody) {
    server.SetRoute("/broken", Body("oops", 500));
    WebRequest missing(server.Url("/missing"));
    WebRequest broken(server.Url("/broken"));
    missing.Send();
    broken.Send();
    ASSERT_TRUE(StepUntilDone(missing));
    ASSERT_TRUE(StepUntilDone(broken));
    EXPECT_EQ(missing.result(), WebResult::ProtocolError);
    EXPECT_EQ(missing.responseCode(), 404);
    EXPECT_EQ(missing.error(), "HTTP 404");
    EXPECT_EQ(missing.text(), "not found");
    EXPECT_EQ(broken.error(), "HTTP 500");
    EXPECT_EQ(broken.text(), "oops");
}

TEST_F(LoopbackWebTest, ASlowServerTimesOut) {
    LoopbackHttpServer::Route slow = Body("too late");
    slow.delay = 2s;
    server.SetRoute("/slow", slow);
    WebRequest request(server.Url("/slow"));
    request.limits().totalTimeout = 300ms;
    request.Send();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
    EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
    EXPECT_TRUE(request.bytes().empty());
}

TEST_F(LoopbackWebTest, BodiesOverTheCapFailWithNoBytes) {
    for (bool sendLength : {true, false}) {
        LoopbackHttpServer::Route big = Body(std::string(1 << 20, 'z'));
        big.sendLength = sendLength;
        server.SetRoute("/big", big);
        WebRequest request(server.Url("/big"));
        request.limits().maxResponseBytes = 64 * 1024;
        request.Send();
        ASSERT_TRUE(StepUntilDone(request));
        EXPECT_EQ(request.result(), WebResult::DataProcessingError) << sendLength;
        EXPECT_EQ(request.error(), "Response larger than 65536 bytes") << sendLength;
        EXPECT_TRUE(request.bytes().empty()) << sendLength;
    }
}

TEST_F(LoopbackWebTest, RedirectsAreFollowedOnlyWhereTheFirstUrlMayGo) {
    server.SetRoute("/new", Body("moved here"));
    server.SetRoute("/old", Redirect("/new"));
    server.SetRoute("/outside", Redirect("http://example.com/steal"));
    server.SetRoute("/ftp", Redirect("ftp://127.0.0.1/file"));
    server.SetRoute("/loop", Redirect("/loop"));
    struct Case {
        const char* path;
        WebResult result;
        std::string text;  // error() for failures, text() for success
        size_t serverHits;
    };
    const Case cases[] = {
        {"/old", WebResult::Success, "moved here", 2},
        {"/outside", WebResult::ConnectionError, "Redirect refused: Host 'example.com' refused", 1},
        {"/ftp", WebResult::ConnectionError, "Redirect refused: Unsupported URL scheme 'ftp'", 1},
        {"/loop", WebResult::ConnectionError, "Too many redirects (more than 3)", 4},
    };
    for (const Case& c : cases) {
        size_t before = server.requests().size();
        WebRequest request(server.Url(c.path));
        request.limits().maxRedirects = 3;
        request.Send();
        ASSERT_TRUE(StepUntilDone(request)) << c.path;
        EXPECT_EQ(request.result(), c.result) << c.path;
        std::string got = c.result == WebResult::Success ? request.text() : request.error();
        EXPECT_NE(got.find(c.text), std::string::npos) << c.path << ": " << got;
        EXPECT_EQ(server.requests().size() - before, c.serverHits) << c.path;
    }
}

TEST_F(LoopbackWebTest, ANonLoopbackUrlIsRefusedBeforeAnyConnection) {
    // Also when the transport is asked directly, without WebRequest's own check.
    WebTransfer transfer;
    transfer.url = "http://example.com/";
    transfer.loopbackOnly = true;
    std::atomic<bool> stop{false};
    WebTransportResponse r = CurlWebTransport::Perform(transfer, stop);
    EXPECT_EQ(r.result, WebResult::ConnectionError);
    EXPECT_NE(r.error.find("Host 'example.com' refused"), std::string::npos) << r.error;
}

TEST_F(LoopbackWebTest, NobodyListeningIsAConnectionError) {
    int port = 0;
    {
        LoopbackHttpServer closed;  // takes a free port, then gives it back
        port = closed.port();
    }
    WebRequest request("http://127.0.0.1:" + std::to_string(port) + "/");
    request.Send();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
    EXPECT_FALSE(request.error().empty());
}

TEST_F(LoopbackWebTest, AbortingOrDroppingInFlightIsSafe) {
    LoopbackHttpServer::Route slow = Body("late");
    slow.delay = 300ms;
    server.SetRoute("/slow", slow);
    WebRequest aborted(server.Url("/slow"));
    auto dropped = WebRequest::Get(server.Url("/slow"));
    WebRequest control(server.Url("/slow"));
    aborted.Send();
    dropped->Send();
    control.Send();
    engine.Step(1.f / 60.f);
    aborted.Abort();
    dropped.reset();
    EXPECT_EQ(aborted.error(), "Request aborted");
    ASSERT_TRUE(StepUntilDone(control));  // the others' answers would have come by now
    EXPECT_EQ(control.text(), "late");
    EXPECT_EQ(aborted.result(), WebResult::ConnectionError);
    EXPECT_EQ(aborted.error(), "Request aborted");
}

TEST(LoopbackWebLifetimeTest, TheEngineMayGoWhileATransferRuns) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    LoopbackHttpServer::Route slow;
    slow.delay = 5s;
    server.SetRoute("/slow", slow);
    std::unique_ptr<WebRequest> request;
    {
        Engine engine;
        request = WebRequest::Get(server.Url("/slow"));
        request->Send();
        engine.Step(1.f / 60.f);
    }  // the transport cancels and joins its worker here, well before the 5 s answer
    EXPECT_FALSE(request->done());
    request.reset();
}

}  // namespace
}  // namespace engine

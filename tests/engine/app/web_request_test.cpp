// Web requests through the scripted transport: when done() turns true, how answers and failures
// read, which URLs are refused before any transfer, and that aborting or dropping a request in
// flight is harmless.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/fake_web_transport.h"
#include "engine/app/web_request.h"
#include "engine/app/web_service.h"
#include "engine/app/web_url.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60.f;

class FakeWebTest : public ::testing::Test {
protected:
    FakeWebTest() : fake(std::make_shared<FakeWebTransport>()) {
        WebService::Of(engine).SetTransport(fake);
    }
    Engine engine;
    std::shared_ptr<FakeWebTransport> fake;
};

TEST_F(FakeWebTest, DoneTurnsTrueOnlyDuringTheScriptedFrame) {
    for (int frames : {1, 2, 5}) {
        std::string url = "https://api.example.com/config/" + std::to_string(frames);
        fake->Respond(url, FakeWebTransport::Ok("{\"ok\":1}", frames));
        WebRequest request(url);
        request.Send();
        EXPECT_FALSE(request.done()) << "inside Send, frames " << frames;
        EXPECT_EQ(request.result(), WebResult::InProgress);
        for (int i = 1; i < frames; ++i) {
            engine.Step(kFrame);
            EXPECT_FALSE(request.done()) << "frame " << i << " of " << frames;
        }
        engine.Step(kFrame);
        ASSERT_TRUE(request.done()) << frames;
        EXPECT_EQ(request.result(), WebResult::Success);
        EXPECT_EQ(request.responseCode(), 200);
        EXPECT_EQ(request.text(), "{\"ok\":1}");
        EXPECT_TRUE(request.error().empty());
    }
}

TEST_F(FakeWebTest, AnswersAndFailuresReadAsTheirKind) {
    struct Case {
        const char* name;
        FakeWebTransport::Answer answer;
        size_t maxBytes;
        WebResult result;
        std::string error;  // contained in error()
        std::string bytes;  // what bytes() keeps
    };
    const Case cases[] = {
        {"not found", FakeWebTransport::Status(404, "missing"), 1024, WebResult::ProtocolError,
         "HTTP 404", "missing"},
        {"server error", FakeWebTransport::Status(503), 1024, WebResult::ProtocolError, "HTTP 503",
         ""},
        {"redirect not followed is not an error", FakeWebTransport::Status(304), 1024,
         WebResult::Success, "", ""},
        {"timeout", FakeWebTransport::Fail(WebResult::ConnectionError, "Request timed out"), 1024,
         WebResult::ConnectionError, "timed out", ""},
        {"too large", FakeWebTransport::Ok(std::string(11, 'x')), 10,
         WebResult::DataProcessingError, "Response larger than 10 bytes", ""},
        {"exactly the cap", FakeWebTransport::Ok(std::string(10, 'x')), 10, WebResult::Success, "",
         std::string(10, 'x')},
    };
    int index = 0;
    for (const Case& c : cases) {
        std::string url = "http://localhost/case/" + std::to_string(index++);
        fake->Respond(url, c.answer);
        LogCapture log;
        WebRequest request(url);
        request.limits().maxResponseBytes = c.maxBytes;
        request.Send();
        engine.Step(kFrame);
        ASSERT_TRUE(request.done()) << c.name;
        EXPECT_EQ(request.result(), c.result) << c.name;
        if (c.error.empty()) {
            EXPECT_TRUE(request.error().empty()) << c.name << ": " << request.error();
        } else {
            EXPECT_NE(request.error().find(c.error), std::string::npos)
                << c.name << ": " << request.error();
        }
        EXPECT_EQ(request.text(), c.bytes) << c.name;
        EXPECT_EQ(log.Count(LogType::Warning), c.result == WebResult::Success ? 0 : 1) << c.name;
    }
}

TEST_F(FakeWebTest, OneTimeAnswersComeFirstInTheirOrderThenTheStandingOne) {
    const std::string url = "http://localhost/list.txt";
    fake->Respond(url, FakeWebTransport::Ok("standing"));
    fake->RespondOnce(url, FakeWebTransport::Status(404));
    fake->RespondOnce(url, FakeWebTransport::Ok("second"));
    std::vector<std::string> answers;
    for (int i = 0; i < 4; ++i) {
        WebRequest request(url);
        request.Send();
        engine.Step(kFrame);
        ASSERT_TRUE(request.done());
        answers.push_back(request.result() == WebResult::Success ? request.text()
                                                                 : request.error());
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"HTTP 404", "second", "standing", "standing"}));
}

TEST_F(FakeWebTest, AnUnscriptedUrlFailsNamingIt) {
    WebRequest request("http://localhost/nothing-here");
    request.Send();
    engine.Step(kFrame);
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
    EXPECT_NE(request.error().find("http://localhost/nothing-here"), std::string::npos);
}

TEST_F(FakeWebTest, RefusedUrlsNeverReachTheTransportAndEndInTheNextFrame) {
    WebService::Of(engine).allowOnlyLoopback = true;
    struct Case {
        const char* url;
        const char* error;
    };
    const Case cases[] = {
        {"ftp://127.0.0.1/file", "Unsupported URL scheme 'ftp'"},
        {"file:///etc/passwd", "Unsupported URL scheme 'file'"},
        {"javascript:alert(1)", "Unsupported URL scheme 'javascript'"},
        {"HTTPS://example.com/", "Host 'example.com' refused"},
        {"http://127.0.0.1.example.com/", "Host '127.0.0.1.example.com' refused"},
        {"http://127.0.0.1@example.com/", "Host 'example.com' refused"},
        {"http://localhost:80@example.com:80/", "Host 'example.com' refused"},
        {"http://localhost.example.com/", "refused"},
        {"http://10.0.0.1/", "Host '10.0.0.1' refused"},
        {"http://127.1/", "Host '127.1' refused"},
        {"http://2130706433/", "refused"},
        {"http://0x7f.0.0.1/", "refused"},
        {"http://0177.0.0.1/", "refused"},
        {"http://[::2]/", "Host '::2' refused"},
        {"http://[::ffff:127.0.0.1]/", "refused"},
        {"http://%6cocalhost/", "Malformed URL"},
        {"http://a@b@127.0.0.1/", "Malformed URL"},
        {"http://127.0.0.1\\@example.com/", "Malformed URL"},
        {"http://127.0.0.1 @example.com/", "Malformed URL"},
        {"http://[::1/", "Malformed URL"},
        {"http://127.0.0.1:99999/", "Malformed URL"},
        {"http://127.0.0.1:8x/", "Malformed URL"},
        {"http:///path", "Malformed URL"},
        {"127.0.0.1/path", "Malformed URL"},
        {"", "Malformed URL"},
    };
    for (const Case& c : cases) {
        WebRequest request(c.url);
        request.Send();
        EXPECT_FALSE(request.done()) << c.url;
        engine.Step(kFrame);
        ASSERT_TRUE(request.done()) << c.url;
        EXPECT_EQ(request.result(), WebResult::ConnectionError) << c.url;
        EXPECT_NE(request.error().find(c.error), std::string::npos)
            << c.url << ": " << request.error();
    }
    EXPECT_TRUE(fake->requested().empty());
}

TEST_F(FakeWebTest, LoopbackHostsPassThePolicyInEveryForm) {
    WebService::Of(engine).allowOnlyLoopback = true;
    const char* urls[] = {
        "http://localhost/a",         "http://LocalHost:8080/a",
        "http://127.0.0.1/a",         "http://127.255.3.4:1/a",
        "https://[::1]:443/a",        "http://[0:0:0:0:0:0:0:1]/a",
        "http://user:pw@127.0.0.1/a", "http://example.com@127.0.0.1/a?x=http://example.com",
    };
    for (const char* url : urls) {
        fake->Respond(url, FakeWebTransport::Ok("fine"));
        WebRequest request(url);
        request.Send();
        engine.Step(kFrame);
        EXPECT_EQ(request.result(), WebResult::Success) << url << ": " << request.error();
    }
    EXPECT_EQ(fake->requested().size(), std::size(urls));
}

TEST_F(FakeWebTest, OutsideHostsPassWhenThePolicyIsOff) {
    fake->Respond("https://example.com/", FakeWebTransport::Ok("hello"));
    WebRequest request("https://example.com/");
    request.Send();
    engine.Step(kFrame);
    EXPECT_EQ(request.text(), "hello");
}

TEST_F(FakeWebTest, AbortEndsTheRequestAtOnceAndTheLateAnswerIsDropped) {
    fake->Respond("http://localhost/slow", FakeWebTransport::Ok("late", 3));
    WebRequest request("http://localhost/slow");
    request.Send();
    engine.Step(kFrame);
    request.Abort();
    EXPECT_TRUE(request.done());
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
    EXPECT_EQ(request.error(), "Request aborted");
    engine.Run(5, kFrame);
    EXPECT_EQ(request.error(), "Request aborted");
    EXPECT_TRUE(request.bytes().empty());
    EXPECT_EQ(fake->inFlight(), 0u);
}

TEST_F(FakeWebTest, DroppingARequestInFlightIsHarmless) {
    fake->Respond("http://localhost/slow", FakeWebTransport::Ok("late", 2));
    auto request = WebRequest::Get("http://localhost/slow");
    request->Send();
    engine.Step(kFrame);
    request.reset();
    engine.Run(3, kFrame);
    EXPECT_EQ(fake->inFlight(), 0u);
}

TEST_F(FakeWebTest, AnAnswerThatArrivesAfterTheRequestDiedIsDropped) {
    fake->Respond("http://localhost/a", FakeWebTransport::Ok("a", 1));
    auto request = WebRequest::Get("http://localhost/a");
    request->Send();
    // The transport answers in the frame's input phase and the answer waits in the queue until
    // the queue runs later in that frame: drop the request in between.
    engine.AddPhaseHandler(
        FramePhase::Input, [&](float) { request.reset(); }, 1);
    engine.Step(kFrame);
    EXPECT_FALSE(request);
}

TEST_F(FakeWebTest, NewRequestsTakeTheServiceLimitsAndSendOnlyOnce) {
    WebService::Of(engine).defaultLimits.maxResponseBytes = 77;
    WebService::Of(engine).defaultLimits.totalTimeout = std::chrono::milliseconds(1234);
    fake->Respond("http://localhost/x", FakeWebTransport::Ok("x"));
    WebRequest request("http://localhost/x");
    EXPECT_EQ(request.limits().maxResponseBytes, 77u);
    request.limits().connectTimeout = std::chrono::milliseconds(55);
    LogCapture log;
    request.Send();
    request.Send();
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(fake->requested().size(), 1u);
    EXPECT_EQ(fake->lastLimits().totalTimeout.count(), 1234);
    EXPECT_EQ(fake->lastLimits().connectTimeout.count(), 55);
}

TEST_F(FakeWebTest, FailuresAreLoggedWithoutTheQuery) {
    const std::string url = "http://user:secret@localhost/score?key=SECRETKEY";
    fake->Respond(url, FakeWebTransport::Status(404));
    LogCapture log;
    WebRequest request(url);
    request.Send();
    engine.Step(kFrame);
    EXPECT_TRUE(log.Contains(LogType::Warning, "http://localhost/score failed: HTTP 404"));
    EXPECT_FALSE(log.Contains("SECRETKEY"));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST(WebRequestLifetimeTest, ARequestMayOutliveItsEngine) {
    auto fake = std::make_shared<FakeWebTransport>();
    std::unique_ptr<WebRequest> request;
    {
        Engine engine;
        WebService::Of(engine).SetTransport(fake);
        fake->Respond("http://localhost/x", FakeWebTransport::Ok("x", 3));
        request = WebRequest::Get("http://localhost/x");
        request->Send();
        engine.Step(kFrame);
    }
    fake->OnFrame();
    fake->OnFrame();  // the answer reaches a closed queue and is dropped
    EXPECT_FALSE(request->done());
}

TEST(WebRequestLifetimeTest, WithoutAnEngineSendEndsAtOnce) {
    WebRequest request("http://localhost/x");
    LogCapture log;
    request.Send();
    EXPECT_TRUE(request.done());
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST(WebUrlTest, RedactedUrlsKeepHostAndPathOnly) {
    struct Case {
        const char* url;
        const char* redacted;
    };
    const Case cases[] = {
        {"https://user:pw@host:8/p/q?key=1#frag", "https://host:8/p/q"},
        {"http://host", "http://host"},
        {"http://a@b@host/x", "http://host/x"},
        {"not a url?key=1", "not a url"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RedactUrl(c.url), c.redacted) << c.url;
}

TEST(WebUrlTest, PartsAreReadAroundUserInfoPortsAndBrackets) {
    auto u = ParseWebUrl("HTTP://Us%40er:p@[::1]:8080/x?y#z");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme, "http");
    EXPECT_EQ(u->host, "::1");
    EXPECT_TRUE(u->ipv6);
    EXPECT_EQ(u->port, 8080);
    u = ParseWebUrl("https://Example.COM?q=@evil.com");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->host, "example.com");
    EXPECT_EQ(u->port, 0);
}

}  // namespace
}  // namespace engine

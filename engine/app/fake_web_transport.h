#pragma once
// A scripted web transport for tests: no sockets, no threads. Each URL gets a scripted answer
// (a status and body, or a failure) that arrives on a chosen frame: with `frames` = N the
// request's done() turns true during the Nth Engine::Step after Send. A URL without a script
// fails with a ConnectionError naming it. Main thread only.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/app/web_transport.h"

namespace engine {

class FakeWebTransport : public WebTransport {
public:
    struct Answer {
        long status = 200;
        std::string body;                        // any bytes
        int frames = 1;                          // at least 1
        WebResult failure = WebResult::Success;  // anything else fails with `error`
        std::string error;
    };
    static Answer Ok(std::string body, int frames = 1);
    static Answer Status(long status, std::string body = {}, int frames = 1);
    static Answer Fail(WebResult failure, std::string error, int frames = 1);

    // Replaces the answer for `url` (matched exactly); it answers every later request of it.
    void Respond(const std::string& url, Answer answer);
    // Queues a one-time answer for the next request of `url`, ahead of the standing one; queued
    // answers are used in the order they were given.
    void RespondOnce(const std::string& url, Answer answer);

    // The URLs asked for, in order (refused ones never get here).
    const std::vector<std::string>& requested() const { return requested_; }
    size_t inFlight() const { return pending_.size(); }
    // The limits of the last transfer, to check what a caller asked for.
    const WebLimits& lastLimits() const { return lastLimits_; }

    void Get(WebTransfer transfer, Completion complete) override;
    void OnFrame() override;

private:
    struct Pending {
        WebTransfer transfer;
        Answer answer;
        Completion complete;
        int framesLeft;
    };
    std::map<std::string, Answer> answers_;
    std::map<std::string, std::deque<Answer>> onceAnswers_;
    std::vector<Pending> pending_;
    std::vector<std::string> requested_;
    WebLimits lastLimits_;
};

}  // namespace engine

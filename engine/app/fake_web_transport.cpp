/*
 * Get chooses the scripted answer at the moment of the request and parks it with the completion;
 * OnFrame counts parked requests down and delivers those that come due. Changing a script later
 * therefore leaves requests already in flight as they were. Get never calls a completion itself,
 * so even an unscripted URL fails from OnFrame.
 */
#include "engine/app/fake_web_transport.h"

#include <algorithm>

namespace engine {

FakeWebTransport::Answer FakeWebTransport::Ok(std::string body, int frames) {
    return Status(200, std::move(body), frames);
}

FakeWebTransport::Answer FakeWebTransport::Status(long status, std::string body, int frames) {
    Answer a;
    a.status = status;
    a.body = std::move(body);
    a.frames = frames;
    return a;
}

FakeWebTransport::Answer FakeWebTransport::Fail(WebResult failure, std::string error, int frames) {
    Answer a;
    a.status = 0;
    a.failure = failure;
    a.error = std::move(error);
    a.frames = frames;
    return a;
}

void FakeWebTransport::Respond(const std::string& url, Answer answer) {
    answers_[url] = std::move(answer);
}

void FakeWebTransport::RespondOnce(const std::string& url, Answer answer) {
    onceAnswers_[url].push_back(std::move(answer));
}

void FakeWebTransport::Get(WebTransfer transfer, Completion complete) {
    requested_.push_back(transfer.url);
    lastLimits_ = transfer.limits;
    Answer answer;
    auto once = onceAnswers_.find(transfer.url);
    auto it = answers_.find(transfer.url);
    // A used-up queue stays in the map as an empty deque, so finding the URL is not enough to take
    // from it.
    if (once != onceAnswers_.end() && !once->second.empty()) {
        answer = std::move(once->second.front());
        once->second.pop_front();
    } else if (it != answers_.end()) {
        answer = it->second;
    } else {
        answer = Fail(WebResult::ConnectionError, "No scripted answer for " + transfer.url);
    }
    int frames = std::max(1, answer.frames);
    pending_.push_back({std::move(transfer), std::move(answer), std::move(complete), frames});
}

void FakeWebTransport::OnFrame() {
    // Answers due this frame leave the list before they are delivered, so a completion that
    // starts another request does not disturb the walk.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Tested before the countdown: a request cancelled by now is dropped without its
        // completion being called, even if it was due this frame.
        bool cancelled = it->transfer.cancelled && it->transfer.cancelled->load();
        if (cancelled) {
            // With frames = 2 the first call goes from 2 to 1 and keeps the request; the second
            // reaches 0 and delivers it.
            it = pending_.erase(it);
        } else if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        WebTransportResponse r;
        r.result = p.answer.failure;
        r.error = p.answer.error;
        // A failure carries only its result and error; a scripted status or body is left out.
        if (p.answer.failure == WebResult::Success) {
            r.status = p.answer.status;
            r.body.assign(p.answer.body.begin(), p.answer.body.end());
        }
        if (p.complete) p.complete(std::move(r));
    }
}

}  // namespace engine

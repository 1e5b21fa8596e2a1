/*
 * Counts each call before answering it inside that same call, so the first request after a reset
 * hands out id 1; an empty `done` is skipped.
 */
#include "platform/outside/store_review.h"

namespace platform {

void StoreReview::RequestReviewFlow(const RequestDone& done) {
    ++requests;
    if (done) done(requestError, ReviewInfo{requests});
}

void StoreReview::LaunchReviewFlow(ReviewInfo, const LaunchDone& done) {
    ++launches;
    if (done) done(launchError);
}

void StoreReview::ResetForTests() {
    requestError.clear();
    launchError.clear();
    requests = 0;
    launches = 0;
}

}  // namespace platform

#pragma once
// The platform's in-app store review: a request for a review flow, then its launch with the
// information the request returned. There is no store on this machine: the stand-in answers at
// once, succeeds unless an error name is set, and counts the calls.

#include <functional>
#include <string>

namespace platform {

class StoreReview {
public:
    struct ReviewInfo {
        int id = 0;
    };
    // Empty on success, else the error's name.
    using RequestDone = std::function<void(const std::string& error, ReviewInfo info)>;
    using LaunchDone = std::function<void(const std::string& error)>;

    static void RequestReviewFlow(const RequestDone& done);
    static void LaunchReviewFlow(ReviewInfo info, const LaunchDone& done);

    // Scripted answers and the calls seen.
    static inline std::string requestError;
    static inline std::string launchError;
    static inline int requests = 0;
    static inline int launches = 0;
    static void ResetForTests();
};

}  // namespace platform

#pragma once
// The analytics plugin "com.velcaro.sdk.firebase.core.Analytics". Every event, user property
// and consent change is appended as one JSON object per line to "analytics.jsonl" in the data
// folder; the app instance id and the installation auth token are answered on the next frame
// by messages to "FirebaseManager" and are never written to the file.
//
// The file is kept from growing without end: a line that would take it past `rotateBytes`
// (1 MiB) first moves it to "analytics.jsonl.1", replacing the older one, and starts a new file.
// So at most two files of about that size are kept, and whole lines only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/android/java_value.h"

namespace platform::android {

class AndroidBridge;

class AnalyticsStandIn {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOlderFileName = "analytics.jsonl.1";
    static constexpr uintmax_t kRotateBytes = 1024 * 1024;

    explicit AnalyticsStandIn(AndroidBridge& bridge);

    std::filesystem::path file() const;
    // The lines written so far in this run, also when the file cannot be written.
    const std::vector<std::string>& lines() const { return lines_; }

    // One line for a bundle's entries, as the file holds it.
    static std::string EventLine(const std::string& name, const JavaRef* bundle);

    std::string appInstanceId = "sim-app-instance-1";
    // Held and compared, never logged or written.
    void SetAuthToken(std::string token) { authToken_ = std::move(token); }
    bool answerRequests = true;
    // The size the file may reach before it is moved aside (a line longer than this still goes
    // in, alone in its file).
    uintmax_t rotateBytes = kRotateBytes;

private:
    void Append(const std::string& line);
    void RotateBefore(const std::filesystem::path& path, size_t lineBytes);

    AndroidBridge& bridge_;
    std::vector<std::string> lines_;
    std::string authToken_ = "sim-installation-token";
    bool rotateWarned_ = false;
};

}  // namespace platform::android

/*
 * Wires a new engine to a manual clock, a fake web transport and one folder that serves as both
 * cache and persistent path. Tests derived from the fixture then move time with Frames or Seconds
 * and change reachability with SetOnline. Members are built in the order folder, clock, transport,
 * engine and torn down in reverse, so the engine goes while the things it was given still exist.
 * ReadFile and WriteFile reach the disk directly, without the engine.
 */
#pragma once
// What the data tests share: a fresh engine on a manual clock (UTC), the scripted web transport,
// an in-memory store and a temporary cache folder of its own, removed afterwards.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/app/application.h"
#include "engine/app/fake_web_transport.h"
#include "engine/app/web_service.h"
#include "engine/core/core.h"

namespace tarnwick::testing {

// A folder under the system's temporary folder, unique per process and test, removed at the end.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("libdata-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A run that ended early may have left a folder under the same process id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code does not throw on failure; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would name the same folder, and the first of the two to die would delete it under the
    // other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed when this statement ends and a reader
    // can follow at once.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Local time of the manual clock, UTC offset 0.
inline std::chrono::system_clock::time_point At(int year, int month, int day, int hour = 0,
                                                int minute = 0) {
    engine::LocalDateTime t{year, month, day, hour, minute, 0};
    return std::chrono::system_clock::time_point(std::chrono::seconds(t.SecondsSinceEpoch()));
}

class LibraryDataTest : public ::testing::Test {
protected:
    LibraryDataTest() {
        engine.SetClock(&clock);
        engine::WebService::Of(engine).allowOnlyLoopback = true;
        engine::WebService::Of(engine).SetTransport(web);
        engine::Application::state().temporaryCachePath = cache.str();
        engine::Application::state().persistentDataPath = cache.str();
    }
    ~LibraryDataTest() override { engine.SetClock(nullptr); }

    void Frames(int n, float dt = 1.f / 60.f) { engine.Run(n, dt); }
    void Seconds(float seconds, float dt = 0.1f) {
        // Adding 0.5 rounds to the nearest whole frame: 1 second at 0.1 gives 10 frames, 0.04
        // gives none.
        engine.Run(static_cast<int>(seconds / dt + 0.5f), dt);
    }
    void SetOnline(bool online) {
        engine::Application::state().reachability =
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable;
    }

    TempFolder cache;
    engine::ManualClock clock{At(2024, 3, 15, 12)};
    std::shared_ptr<engine::FakeWebTransport> web = std::make_shared<engine::FakeWebTransport>();
    engine::Engine engine;
};

}  // namespace tarnwick::testing

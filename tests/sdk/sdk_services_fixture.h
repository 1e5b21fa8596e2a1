#pragma once
// The SDK with its real services over the Android bridge's stand-ins, the data folder in a
// fresh temporary folder (never the user's), and the analytics file read back as JSON lines.

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/android/analytics_stand_in.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_stand_ins.h"
#include "platform/json/json_reader.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/sdk/sdk_fixture.h"

namespace qxsdk::testing {

class SdkServicesTest : public SdkTest {
protected:
    SdkServicesTest() { SdkServiceInstaller::ResetForTests(); }
    ~SdkServicesTest() override {
        SdkServiceInstaller::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dataFolder, ec);
    }

    void SetUp() override {
        SetUpWithoutServices();
        SdkServiceInstaller::Install();
    }
    // The engine, the store and the data folder, the services still the recording defaults:
    // the game scene wakes the bridge before the framework's start installs them.
    void SetUpWithoutServices() {
        SdkTest::SetUp();
        std::mt19937_64 rng(std::random_device{}());
        dataFolder =
            std::filesystem::temp_directory_path() / ("sdk-services-" + std::to_string(rng()));
        std::filesystem::create_directories(dataFolder);
        engine::Application::state().persistentDataPath = dataFolder.string();
        bridge = platform::android::AndroidBridge::Current();
    }

    platform::android::AndroidStandIns& standIns() { return bridge->standIns(); }

    // The analytics file's lines, each parsed.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dataFolder / platform::android::AnalyticsStandIn::kFileName);
        std::string line;
        while (std::getline(in, line)) {
            auto j = platform::ParseJson(line, "analytics line");
            EXPECT_TRUE(j.has_value()) << line;
            if (j) out.push_back(*j);
        }
        return out;
    }
    // The event names in the analytics file, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& j : AnalyticsLines()) {
            if (j.contains("event")) names.push_back(j["event"].get<std::string>());
        }
        return names;
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& j : AnalyticsLines()) {
            if (j.value("event", "") == name) out.push_back(j);
        }
        return out;
    }
    // Delivers a message at once, as the engine does at the next frame's start.
    void SendMessageNow(const std::string& object, const std::string& method,
                        const std::string& text) {
        engine.SendMessage(object, method, text);
        Frame();
    }
    void WriteRemoteConfigFile(const std::string& text) {
        std::ofstream(dataFolder / "remote_config.json", std::ios::binary) << text;
    }

    std::filesystem::path dataFolder;
    platform::android::AndroidBridge* bridge = nullptr;
};

}  // namespace qxsdk::testing

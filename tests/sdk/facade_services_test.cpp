// The facade's device, push and crash operations over the Android bridge's stand-ins: the
// service getters, the crash wrappers and their overloads, the Wi-Fi settings intent and the
// device region, each failing outside call logged and answered with the default.
#include "platform/android/android_contract.h"
#include "platform/android/crash_stand_in.h"
#include "platform/android/device_stand_in.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/services/crash_reporting_service.h"
#include "sdk/services/push_messaging_service.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

namespace contract = platform::android::contract;
using platform::android::JavaError;

class FacadeServicesTest : public SdkServicesTest {
protected:
    std::vector<std::string> CrashSignatures(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : bridge->CallsOf(CrashReportingService::kPluginClass, method))
            out.push_back(c.signature);
        return out;
    }
};

TEST_F(FacadeServicesTest, TheGettersAnswerTheFrameworksServicesOrNone) {
    EXPECT_EQ(QXSDK::FirebaseMessaging(), nullptr);
    EXPECT_EQ(QXSDK::FirebaseCrashlytics(), nullptr);
    auto push = std::make_shared<PushMessagingService>();
    auto crash = std::make_shared<CrashReportingService>();
    Vantrel::Core::RegisterService<IPushMessaging>(push);
    Vantrel::Core::RegisterService(crash);
    EXPECT_EQ(QXSDK::FirebaseMessaging(), push.get());
    EXPECT_EQ(QXSDK::FirebaseCrashlytics(), crash.get());
}

TEST_F(FacadeServicesTest, CrashWrappersReachThePluginWithTheMatchingOverload) {
    Vantrel::Core::RegisterService(std::make_shared<CrashReportingService>());
    auto& stand = standIns().crash();
    QXSDK::CrashlyticsSetCustomKey("a", "literal");  // a text, not a bool
    QXSDK::CrashlyticsSetCustomKey("b", std::string("text"));
    QXSDK::CrashlyticsSetCustomKey("c", true);
    QXSDK::CrashlyticsSetCustomKey("d", 2.5f);
    QXSDK::CrashlyticsSetCustomKey("e", int32_t{7});
    EXPECT_EQ(
        CrashSignatures("setCustomKey"),
        (std::vector<std::string>{"setCustomKey(String,String)", "setCustomKey(String,String)",
                                  "setCustomKey(String,boolean)", "setCustomKey(String,float)",
                                  "setCustomKey(String,int)"}));
    ASSERT_EQ(stand.keys.size(), 5u);
    EXPECT_EQ(std::get<std::string>(stand.keys[0].value), "literal");
    EXPECT_EQ(std::get<int32_t>(stand.keys[4].value), 7);

    QXSDK::CrashlyticsLogMessage("hello");
    QXSDK::CrashlyticsSetUserId("user-1");
    QXSDK::CrashlyticsLogException("InvalidOperation", "bad state");
    QXSDK::SetCrashlyticsCollectionEnabled(false);
    EXPECT_EQ(stand.messages, (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(stand.userIdMatches("user-1"));
    EXPECT_EQ(stand.exceptions,
              (std::vector<std::string>{"java.lang.Exception: InvalidOperation: bad state"}));
    EXPECT_EQ(stand.collectionEnabled, false);
}

TEST_F(FacadeServicesTest, CrashWrappersWithoutTheServiceOrThePluginAreLoggedAndSkipped) {
    engine::LogCapture log;
    QXSDK::CrashlyticsSetCustomKey("k", "v");
    QXSDK::CrashlyticsSetUserId("user-1");
    EXPECT_TRUE(log.Contains("No crash reporting service; SetCustomKey skipped"));
    EXPECT_TRUE(log.Contains("No crash reporting service; SetUserId skipped"));
    EXPECT_EQ(bridge->CountCalls(CrashReportingService::kPluginClass), 0);

    Vantrel::Core::RegisterService(std::make_shared<CrashReportingService>());
    bridge->RemoveClass(CrashReportingService::kPluginClass);
    QXSDK::CrashlyticsLogMessage("m");
    QXSDK::CrashlyticsLogException("E", "x");
    EXPECT_TRUE(log.Contains("Crash reporting logMessage call failed"));
    // No line shows the user id.
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find("user-1"), std::string::npos) << e.message;
}

TEST_F(FacadeServicesTest, WifiSettingsStartTheSettingsIntentAndReleaseIt) {
    const int before = platform::android::JavaObject::live();
    QXSDK::ShowWifiSettings();
    EXPECT_EQ(standIns().device().startedActivities, 1);
    {
        const auto made = bridge->CallsOf(contract::kIntentClass, "<init>");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(std::get<std::string>(made[0].args.at(0)), contract::kWifiSettingsAction);
        const auto started = bridge->CallsOf("android.app.Activity", "startActivity");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].signature, "startActivity(android.content.Intent)");
    }
    bridge->ClearCalls();  // the records hold handles too
    EXPECT_EQ(platform::android::JavaObject::live(), before);
}

TEST_F(FacadeServicesTest, AFailingWifiSettingsCallIsLoggedAndGoesNoFurther) {
    struct Case {
        const char* className;
        const char* method;
        const char* line;
        int started;
    };
    const Case cases[] = {
        {contract::kIntentClass, "<init>", "Wi-Fi settings intent call failed", 0},
        {"android.app.Activity", "startActivity", "Wi-Fi settings call failed", 0},
        {contract::kPlayerClass, ".currentActivity", "Wi-Fi settings: no current activity", 0}};
    for (const Case& c : cases) {
        bridge->ClearScriptedFailures();
        bridge->ScriptFailure(c.className, c.method, JavaError::Threw);
        standIns().device().startedActivities = 0;
        engine::LogCapture log;
        QXSDK::ShowWifiSettings();
        EXPECT_TRUE(log.Contains(c.line)) << c.method;
        EXPECT_EQ(standIns().device().startedActivities, c.started) << c.method;
    }
}

TEST_F(FacadeServicesTest, TheDeviceRegionIsTheRegionComponentsAnswer) {
    EXPECT_EQ(QXSDK::GetDeviceRegion(), "");  // no facade yet, and none is started
    EXPECT_EQ(QXSDK::Live(), nullptr);
    QXSDK::StartQXSDK();
    auto& device = standIns().device();
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::string("deu"), "DE"}, {std::string("XYZ"), "US"}, {std::string(""), "US"}};
    for (const auto& [answer, expected] : cases) {
        device.isoCountry = answer;
        EXPECT_EQ(QXSDK::GetDeviceRegion(), expected) << answer.value_or("none");
    }
    device.isoCountryAnswersNull = true;
    EXPECT_EQ(QXSDK::GetDeviceRegion(), "US");
    bridge->ScriptFailure(contract::kNativeUtilsClass, "getISOCountry", JavaError::Threw);
    EXPECT_EQ(QXSDK::GetDeviceRegion(), "US");
}

}  // namespace
}  // namespace qxsdk::testing

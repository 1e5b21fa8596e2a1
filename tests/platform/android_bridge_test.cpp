// The Android bridge and its stand-ins: calls by name with typed arguments, failures as
// values, scripted failures, released objects, late answers by message, the analytics file,
// the remote configuration answers and the attribution callbacks.
#include "platform/android/android_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/app/application.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "platform/android/analytics_stand_in.h"
#include "platform/android/android_contract.h"
#include "platform/android/android_stand_ins.h"
#include "platform/android/attribution_stand_in.h"
#include "platform/android/remote_config_stand_in.h"

namespace platform::android {
namespace {

// Collects the messages sent to one object.
class Receiver : public engine::Behaviour {
public:
    // Records each message as "method:text". All methods share one list, so a test can check the
    // order between different methods as well as the texts. An empty text leaves just the colon,
    // as in "OnFetchSucceeded:".
    void Listen(const std::string& method) {
        RegisterMessage(method,
                        [this, method](const std::string& t) { got.push_back(method + ":" + t); });
    }
    std::vector<std::string> got;
};

class AndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two random numbers go into the name so that test processes running side by side do not
        // share a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("android-bridge-" + std::to_string(std::random_device{}()) + "-" +
                  std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        engine::Application::state().persistentDataPath = folder.string();
        bridge = AndroidBridge::Current();
    }
    void TearDown() override {
        // The error_code overload reports a failed deletion without throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Receiver* Listener(const std::string& object, std::initializer_list<const char*> methods) {
        auto* r = engine::GameObject::Create(object)->AddComponent<Receiver>();
        for (const char* m : methods)
            r->Listen(m);
        return r;
    }

    engine::Engine engine;
    // Declared after the engine because members are built in order of declaration and Install
    // needs a finished engine.
    engine::HeadlessBackend& backend = engine::HeadlessBackend::Install(engine);
    std::filesystem::path folder;
    AndroidBridge* bridge = nullptr;
};

TEST_F(AndroidBridgeTest, CallsDispatchByNameAndRecordTheirTypedSignatures) {
    JavaClassDef def;
    // std::get demands the exact type held by the argument, so callers write int32_t{2} and do not
    // rely on a conversion.
    def.statics["add"] = [](const JavaRef&, const JavaArgs& args) {
        return JavaResult::Ok(std::get<int32_t>(args[0]) + std::get<int32_t>(args[1]));
    };
    def.methods["name"] = [](const JavaRef& self, const JavaArgs&) {
        return JavaResult::Ok(self->className());
    };
    bridge->RegisterClass("demo.Maths", std::move(def));
    EXPECT_EQ(bridge->CallStatic("demo.Maths", "add", {int32_t{2}, int32_t{3}}).int32(), 5);
    const JavaResult made = bridge->New("demo.Maths");
    ASSERT_TRUE(made.object());
    EXPECT_EQ(bridge->Call(made.object(), "name").text(), "demo.Maths");
    const auto records = bridge->CallsOf("demo.Maths");
    // The static call, the constructor and the instance call each leave one record, in call order;
    // New appears as "<init>".
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].signature, "add(int,int)");
    EXPECT_EQ(records[1].signature, "<init>()");
    // The C++ type of each argument picks the Java name: int64_t gives long, 1.5f float and 2.5
    // double. A class argument is written as Class, whichever class it names.
    EXPECT_EQ(JavaSignature("k", {std::string("a"), true, int64_t{1}, 1.5f, 2.5, JavaNull{},
                                  JavaClass{"java.lang.String"}}),
              "k(String,boolean,long,float,double,null,Class)");
}

TEST_F(AndroidBridgeTest, FailuresComeBackAsValuesAndReleaseWhatTheyHeld) {
    JavaClassDef def;
    // The return type is spelled out because a lambda that only throws would be deduced as void
    // and would not fit the method table.
    def.statics["boom"] = [](const JavaRef&, const JavaArgs&) -> JavaResult {
        throw std::runtime_error("boom");
    };
    bridge->RegisterClass("demo.Bad", std::move(def));
    EXPECT_EQ(bridge->CallStatic("no.Such", "x").error, JavaError::ClassNotFound);
    EXPECT_EQ(bridge->CallStatic("demo.Bad", "nope").error, JavaError::MethodNotFound);
    // The exception thrown by the method is caught by the bridge and comes back as a value; the
    // test itself needs no try block.
    EXPECT_EQ(bridge->CallStatic("demo.Bad", "boom").error, JavaError::Threw);
    EXPECT_EQ(bridge->GetStatic("demo.Bad", "field").error, JavaError::FieldNotFound);
    // A call on a null reference is reported the same way as a throwing method.
    EXPECT_EQ(bridge->Call(nullptr, "x").error, JavaError::Threw);
    // The last argument limits the failure to one call: the first New fails and the second
    // succeeds.
    bridge->ScriptFailure(contract::kBundleClass, "<init>", JavaError::Threw, 1);
    EXPECT_FALSE(bridge->New(contract::kBundleClass).ok());
    EXPECT_TRUE(bridge->New(contract::kBundleClass).ok());

    // The call records are cleared here and again before the final count, so that objects they may
    // hold do not affect the comparison.
    bridge->ClearCalls();
    const int before = JavaObject::live();
    {
        // Lives only inside this block. Once it ends, a failed call must not have left a reference
        // that keeps the bundle alive.
        JavaRef bundle = bridge->New(contract::kBundleClass).object();
        bridge->ScriptFailure(contract::kBundleClass, "putString");
        EXPECT_FALSE(bridge->Call(bundle, "putString", {std::string("k"), std::string("v")}).ok());
    }
    bridge->ClearCalls();
    EXPECT_EQ(JavaObject::live(), before);
}

TEST_F(AndroidBridgeTest, AnalyticsLinesKeepTypesAndOrderAndIdsAnswerByMessageNextFrame) {
    JavaRef bundle = bridge->New(contract::kBundleClass).object();
    bridge->Call(bundle, "putString", {std::string("ad_type"), std::string("rewarded")});
    bridge->Call(bundle, "putDouble", {std::string("value"), 0.1});
    // The float must be written as 0.1, like the double above. Widened to double first, it would
    // print as 0.10000000149011612.
    bridge->Call(bundle, "putFloat", {std::string("f"), 0.1f});
    // 2^40 = 1099511627776 does not fit in 32 bits, so a narrowing on the way to the file would
    // show.
    bridge->Call(bundle, "putLong", {std::string("l"), int64_t{1} << 40});
    bridge->Call(bundle, "putBoolean", {std::string("b"), false});
    bridge->CallStatic(contract::kAnalyticsClass, "logEvent", {std::string("ad"), bundle});
    // Without a bundle the line carries no "params" key at all.
    bridge->CallStatic(contract::kAnalyticsClass, "logEvent", {std::string("ads_5")});
    // Read without stepping the engine: the lines must be on disk by the time logEvent returns.
    std::ifstream in(folder / AnalyticsStandIn::kFileName);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(
        first,
        R"({"event":"ad","params":{"ad_type":"rewarded","value":0.1,"f":0.1,"l":1099511627776,"b":false}})");
    EXPECT_EQ(second, R"({"event":"ads_5"})");

    Receiver* manager = Listener(
        "FirebaseManager", {"AppInstanceIdReceived", "FirebaseInstallationAuthTokenReceived"});
    engine::LogCapture log;
    bridge->CallStatic(contract::kAnalyticsClass, "getAppInstanceId");
    bridge->CallStatic(contract::kAnalyticsClass, "getFirebaseInstallationAuthToken");
    // Nothing arrives inside the calls. One step then delivers both answers in the order they were
    // asked for.
    EXPECT_TRUE(manager->got.empty());
    engine.Step(0.05f);
    EXPECT_EQ(manager->got, (std::vector<std::string>{
                                "AppInstanceIdReceived:sim-app-instance-1",
                                "FirebaseInstallationAuthTokenReceived:sim-installation-token"}));
    // The token goes to the receiver alone and must appear neither in the log nor, as checked
    // below, in the analytics file.
    EXPECT_FALSE(log.Contains("sim-installation-token"));
    std::ifstream again(folder / AnalyticsStandIn::kFileName);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string file((std::istreambuf_iterator<char>(again)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(file.find("sim-installation-token"), std::string::npos);
}

// The file moves aside before a line would take it past the limit; the older file it replaces
// is dropped, and a line longer than the limit sits alone in its file.
TEST_F(AndroidBridgeTest, TheAnalyticsFileRotatesBeforeItPassesItsLimit) {
    AnalyticsStandIn& analytics = bridge->standIns().analytics();
    // One such line is 14 characters and a newline, 15 bytes, so three fill the limit exactly and
    // must still fit. The fourth would make 60.
    analytics.rotateBytes = 45;  // three lines of {"event":"eN"}
    // Reads a whole file in binary, so that newlines are compared as stored. A file that does not
    // exist reads as empty, which is what the steps before the first rotation expect of the older
    // file.
    auto contents = [&](const char* name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The text of a file holding these events, in order.
    auto fileOf = [](const std::vector<std::string>& events) {
        std::string text;
        for (const std::string& e : events)
            text += R"({"event":")" + e + "\"}\n";
        return text;
    };
    // Its line takes 15 - 2 + 40 = 53 bytes, more than the limit even in an empty file.
    const std::string longName(40, 'x');  // a line longer than the limit
    struct Step {
        std::string event;
        std::vector<std::string> current;  // the file after the event
        std::vector<std::string> older;    // "analytics.jsonl.1" after it
    };
    // Three moves are expected. e4 would bring 45 bytes to 60; the long name would bring 30 to 83;
    // e6 would bring 53 to 68. Each move replaces the older file, so e1 to e3 are gone from disk
    // once the long name is written.
    const Step steps[] = {
        {"e1", {"e1"}, {}},
        {"e2", {"e1", "e2"}, {}},
        {"e3", {"e1", "e2", "e3"}, {}},
        {"e4", {"e4"}, {"e1", "e2", "e3"}},
        {"e5", {"e4", "e5"}, {"e1", "e2", "e3"}},
        {longName, {longName}, {"e4", "e5"}},
        {"e6", {"e6"}, {longName}},
    };
    for (const Step& step : steps) {
        bridge->CallStatic(contract::kAnalyticsClass, "logEvent", {step.event});
        EXPECT_EQ(contents(AnalyticsStandIn::kFileName), fileOf(step.current)) << step.event;
        EXPECT_EQ(contents(AnalyticsStandIn::kOlderFileName), fileOf(step.older)) << step.event;
    }
    EXPECT_EQ(analytics.lines().size(), std::size(steps));  // this run's record keeps them all
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before comparing. Exactly
    // two files may remain after three moves.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{AnalyticsStandIn::kFileName,
                                               AnalyticsStandIn::kOlderFileName}));
}

TEST_F(AndroidBridgeTest, RemoteConfigAnswersTheFileWhenPresentElseTheDefaults) {
    Receiver* rc = Listener(
        RemoteConfigStandIn::kObjectName,
        {"OnInitializeSucceeded", "OnFetchSucceeded", "ConfigJsonReceiver", "OnFetchFailed"});
    auto& stand = bridge->standIns().remoteConfig();
    JavaRef plugin = bridge->CallStatic(contract::kRemoteConfigClass, "getInstance").object();
    bridge->Call(plugin, "initialize", {int32_t{3600}});
    // With no file present the fetch answers plain success and sends no JSON, which leaves the
    // caller on its defaults.
    bridge->Call(plugin, "fetch");
    // Twelve steps of 0.05 s, 0.6 s in all, give the late answer time to arrive before the next
    // change.
    for (int i = 0; i < 12; ++i)
        engine.Step(0.05f);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // fetch reads it. This time the answer is the JSON message and not OnFetchSucceeded.
    std::ofstream(folder / RemoteConfigStandIn::kFileName) << R"({"a":1})";
    bridge->Call(plugin, "fetch");
    for (int i = 0; i < 12; ++i)
        engine.Step(0.05f);
    // A silent outcome sends neither success nor failure, so the third fetch adds nothing to the
    // list.
    stand.fetchOutcome = RemoteConfigStandIn::Outcome::Silent;
    bridge->Call(plugin, "fetch");
    for (int i = 0; i < 12; ++i)
        engine.Step(0.05f);
    EXPECT_EQ(rc->got, (std::vector<std::string>{"OnInitializeSucceeded:", "OnFetchSucceeded:",
                                                 R"(ConfigJsonReceiver:{"a":1})"}));
    EXPECT_EQ(stand.initializeArguments, std::vector<int>{3600});
}

TEST_F(AndroidBridgeTest, AttributionAnswersTheConversionDataAfterItsDelay) {
    Receiver* receiver = Listener("AppsFlyerProvider", {"onConversionDataSuccess"});
    auto& stand = bridge->standIns().attribution();
    stand.conversionDelay = 0.5f;
    // The last argument is the name of the object that gets the answer, the same name the receiver
    // was created with.
    bridge->CallStatic(contract::kAttributionClass, "init",
                       {std::string("dev"), std::string("app"), std::string("AppsFlyerProvider")});
    bridge->CallStatic(contract::kAttributionClass, "start");
    // Nine steps make 0.45 s, just short of the delay. The three after them reach 0.6 s, which
    // leaves room for rounding in the summed frame times.
    for (int i = 0; i < 9; ++i)
        engine.Step(0.05f);
    EXPECT_TRUE(receiver->got.empty());
    for (int i = 0; i < 3; ++i)
        engine.Step(0.05f);
    EXPECT_EQ(receiver->got,
              std::vector<std::string>{R"(onConversionDataSuccess:{"af_status":"Organic"})"});
    EXPECT_TRUE(stand.devKeyMatches("dev"));
}

}  // namespace
}  // namespace platform::android

// The SDK's log helper and the named proxy objects of the Android plugins.
#include "sdk/android/native_proxy_utility.h"
#include "sdk/android/store_native_view.h"
#include "sdk/facade/sdk_log.h"
#include "tests/sdk/sdk_fixture.h"

namespace qxsdk::testing {
namespace {

using engine::LogCapture;
using engine::LogType;

// Notes what service held when the object woke. -1 means that Awake never ran, 0 that it ran
// before the initializer, and the initializer's value that the order was right.
class Proxy : public engine::Behaviour {
public:
    void Awake() override { sawAtWake = service; }
    int service = 0;
    int sawAtWake = -1;
};

TEST_F(SdkTest, SdkLogWritesOrdinaryLinesAndBadFormatsAsTheyAre) {
    LogCapture log;
    SdkLog::Warning("{0}::Initialize", {"HuaweiAdsProvider"});
    SdkLog::Error("plain error");
    // Index 1 has no argument, so the line is written unformatted instead of being dropped or
    // throwing; the unclosed brace below is treated alike.
    SdkLog::Info("{1} of {0}", {"a"});
    SdkLog::Info("open {0", {"a"});
    SdkLog::Info("{0} {{literal}}", {true});
    EXPECT_TRUE(log.Contains(LogType::Log, "HuaweiAdsProvider::Initialize"));
    EXPECT_TRUE(log.Contains(LogType::Log, "plain error"));
    EXPECT_TRUE(log.Contains(LogType::Log, "{1} of {0}"));
    EXPECT_TRUE(log.Contains(LogType::Log, "open {0"));
    EXPECT_TRUE(log.Contains(LogType::Log, "True {literal}"));
    // Warning and Error also arrive as ordinary log lines, so the engine's own warning and error
    // counts stay at zero.
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
}

TEST_F(SdkTest, ProxiesAreMadeOnceUnderTheirParentAndSurviveSceneLoads) {
    Proxy* a =
        NativeProxyUtility::GetOrAddNativeProxy<Proxy>("X", [](Proxy* p) { p->service = 7; });
    Proxy* b = NativeProxyUtility::GetOrAddNativeProxy<Proxy>("X");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->sawAtWake, 7);  // the initializer ran before the object woke
    EXPECT_EQ(a->transform()->parent()->gameObject()->name(), "NativeProxyParent");
    // Still one child after two requests for "X", so the second made no hidden duplicate.
    EXPECT_EQ(NativeProxyUtility::NativeProxyParent()->transform()->childCount(), 1);

    engine.RegisterScene("Other", [] {});
    // The same pointer must come back after the load, which shows that the proxy was kept and not
    // recreated.
    engine.LoadSceneNow("Other");
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<Proxy>("X"), a);

    // The result tells whether something was removed, so an unknown name and a second removal both
    // give false.
    EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<Proxy>("never"));
    EXPECT_TRUE(NativeProxyUtility::RemoveNativeProxy<Proxy>("X"));
    EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<Proxy>("X"));
}

TEST_F(SdkTest, AProxyWhoseObjectWasDestroyedIsMadeAnew) {
    Proxy* a = NativeProxyUtility::GetOrAddNativeProxy<Proxy>("Y");
    // Destroyed behind the utility's back. The lookup must notice this and return null, not the
    // stale pointer.
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<Proxy>("Y"), nullptr);
    Proxy* b = NativeProxyUtility::GetOrAddNativeProxy<Proxy>("Y");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->name(), "Y");
    EXPECT_FALSE(b->destroyRequested());
    // Nothing is checked afterwards; the call only has to return normally.
    engine::GameObject::Create("Store")->AddComponent<StoreNativeView>()->ShowAppInStore("id");
}

}  // namespace
}  // namespace qxsdk::testing

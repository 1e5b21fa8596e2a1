// The tester overlay: its sequence check, corner zones, unlocking by a drag or the key A, the
// buttons of its grid and what they call, its event log lines, and the test crash.
#include "sdk/facade/tester_gui.h"

#include "engine/input/scripted_input.h"
#include "platform/android/android_contract.h"
#include "platform/android/crash_stand_in.h"
#include "sdk/services/crash_reporting_service.h"
#include "sdk/services/firebase_remote_config.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

using Tokens = std::vector<std::string>;

TEST(TesterSequence, TokensAliasesAndRefusals) {
    // Tokens are accepted in lower case and come back in upper case.
    EXPECT_EQ(TesterGUI::ParseSequence("tl;tr;br"), (Tokens{"TL", "TR", "BR"}));
    // U and D are aliases for T and B, and a single closing semicolon adds no token.
    EXPECT_EQ(TesterGUI::ParseSequence("UL;UR;DR;DL;"), (Tokens{"TL", "TR", "BR", "BL"}));
    // A lone unknown token counts as an empty sequence, but one next to a valid token makes it
    // invalid, wherever it stands. "TL;;" is refused because only one trailing separator is
    // forgiven.
    const std::pair<const char*, const char*> refused[] = {
        {"", "Sequence is empty! You must enter a sequence!"},
        {"XX", "Sequence is empty! You must enter a sequence!"},
        {"TL;XX;TR", "Sequence is invalid. Not possible to unlock screen with this sequence."},
        {"XX;TL", "Sequence is invalid. Not possible to unlock screen with this sequence."},
        {"TL;;", "Sequence is invalid. Not possible to unlock screen with this sequence."}};
    for (const auto& [text, message] : refused) {
        std::string error;
        EXPECT_FALSE(TesterGUI::ParseSequence(text, &error)) << text;
        EXPECT_EQ(error, message) << text;
    }
    // A very long setting is checked without recursion.
    std::string longText;
    for (int i = 0; i < 200000; ++i)
        longText += "TL;";
    EXPECT_EQ(TesterGUI::ParseSequence(longText)->size(), 200000u);
}

// Runs the overlay on a portrait screen of 1000 by 2000, with pointer and key input scripted frame
// by frame. The corner points below belong to that size, with y growing upwards, so a test that
// changes the resolution needs points of its own.
class TesterGuiTest : public SdkServicesTest {
protected:
    void SetUp() override {
        SdkServicesTest::SetUp();
        engine::Screen::SetResolution(1000, 2000);
        QXSDK::StartQXSDK();
    }
    TesterGUI* Create(std::optional<std::string> sequence) {
        // The setting is static and must be in place before AddComponent, since the component
        // checks it as it starts.
        TesterGUI::SequenceSetting() = std::move(sequence);
        gui = engine::GameObject::Create("TesterGUI")->AddComponent<TesterGUI>();
        Frame();
        return gui;
    }
    // A drag through these points, one frame each.
    void Drag(std::vector<engine::Vector2> points) {
        // Pressing in the centre keeps the press itself from counting as a corner. The list must
        // not be empty, because the release uses its last point.
        input.PointerDown({500, 1000});
        for (auto p : points)
            input.PointerMove(p);
        input.PointerUp(points.back());
        // Steps until the script is used up, however many frames that takes.
        while (!input.done())
            Frame();
    }
    // Looks at the controls that were drawn, so a frame has to pass after Hidden changes before
    // this answer follows.
    bool ButtonsDrawn() {
        return engine::ImmediateGui::Current()->FindControl("Show Video") != nullptr;
    }
    // The engine belongs to the base class and is therefore already constructed when its address
    // is taken here.
    engine::ScriptedInput input{&engine};
    TesterGUI* gui = nullptr;
    const engine::Vector2 tl{100, 1900}, tr{900, 1900}, bl{100, 100}, br{900, 100},
        centre{500, 1000};
};

TEST_F(TesterGuiTest, CornerZonesAreInclusiveAndTestedInOrder) {
    Create(std::string("TL;TR"));
    using C = TesterGUI::Corner;
    // A zone spans a fifth of each side: 200 wide and 400 high. The top left one thus reaches x =
    // 200 and starts at y = 2000 - 400 = 1600, both included, while 201 or 1599 is already
    // outside.
    const std::pair<engine::Vector2, C> cases[] = {
        {{200, 1600}, C::TopLeft},   {{201, 1600}, C::None},     {{200, 1599}, C::None},
        {{100, 100}, C::BottomLeft}, {{900, 1900}, C::TopRight}, {{800, 400}, C::BottomRight},
        {{500, 1000}, C::None}};
    for (const auto& [p, corner] : cases)
        EXPECT_EQ(gui->GetCorner(p), corner) << p.x << "," << p.y;
}

TEST_F(TesterGuiTest, TheSequenceDrawnInOneDragTogglesTheOverlay) {
    Create(std::string("TL;TR;BR;BL"));
    // Stops one corner short. The next drag begins with that missing BL, so progress carried over
    // from this one would toggle the overlay early and leave it hidden at the end.
    Drag({tl, tr, br});
    EXPECT_TRUE(gui->Hidden);
    // The leading BL does not spoil the sequence that follows it, and the centre between TL and TR
    // is not counted as a corner.
    Drag({bl, tl, centre, tr, br, bl});
    EXPECT_FALSE(gui->Hidden);
    Frame();
    EXPECT_TRUE(ButtonsDrawn());
    Drag({bl, tl, centre, tr, br, bl});
    EXPECT_TRUE(gui->Hidden);
    Frame();
    EXPECT_FALSE(ButtonsDrawn());
}

TEST_F(TesterGuiTest, AMissingSequenceIsRefusedAndOnlyTheKeyOpens) {
    engine::LogCapture log;
    Create(std::nullopt);
    EXPECT_TRUE(log.Contains("Sequence is empty! You must enter a sequence!"));
    // With no sequence accepted, even a drag through all four corners must leave the overlay
    // hidden.
    Drag({tl, tr, br, bl});
    EXPECT_TRUE(gui->Hidden);
    input.PressKey(engine::KeyCode::A);
    Frame();
    Frame();
    EXPECT_FALSE(gui->Hidden);
}

TEST_F(TesterGuiTest, TheSdkHoldsNoSequenceOfItsOwnAndNeverLogsOne) {
    TesterGUI::ResetForTests();
    EXPECT_FALSE(TesterGUI::SequenceSetting().has_value());
    engine::LogCapture log;
    Create(std::string("TL;BR;tl;XX"));
    EXPECT_TRUE(
        log.Contains("Sequence is invalid. Not possible to unlock screen with this sequence."));
    // Looks through every captured line for pieces of the setting, since a refusal has to give its
    // reason without quoting the text.
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.message.find("TL;BR"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("XX"), std::string::npos) << e.message;
    }
}

TEST_F(TesterGuiTest, ButtonsSitInTheirGridAndCallTheSdk) {
    Vantrel::Core::RegisterService(std::make_shared<CrashReportingService>());
    Create(std::string("TL;TR"));
    // Opens the overlay directly, so this test does not depend on the drag.
    gui->ShowTesterGUI();
    Frame();
    auto* imgui = engine::ImmediateGui::Current();
    const engine::GuiControl* video = imgui->FindControl("Show Video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->rect.x, 0);
    // Five columns share the width, 1000 / 5 = 200, which puts the fifth at x = 800; with rows 200
    // high, y = 400 is the third.
    EXPECT_EQ(video->rect.width, 200);
    EXPECT_EQ(video->rect.height, 200);
    EXPECT_EQ(imgui->FindControl("Applovin ShowMediationDebugger")->rect.y, 400);
    EXPECT_EQ(imgui->FindControl("CRASH TEST")->rect.x, 800);
    int buttons = 0;
    for (const auto& c : imgui->controls())
        buttons += c.kind == engine::GuiControl::Kind::Button;
    EXPECT_EQ(buttons, 11);

    // A press takes effect in the next frame, hence the Frame after each one.
    ASSERT_TRUE(imgui->PressButton("Firebase Log Event"));
    Frame();
    EXPECT_EQ(standIns().analytics().lines().back(),
              R"({"event":"testEvent","params":{"keyA":1,"keyB":"val2","keyC":15}})");
    // The file shows keyA as 1, so only the bridge's signatures reveal the types. The last three
    // puts belong to keyA, keyB and keyC: keyA went in as a float and keyC as an int.
    std::vector<std::string> puts;
    for (const auto& c : bridge->CallsOf("android.os.Bundle"))
        puts.push_back(c.signature);
    EXPECT_EQ(puts.back(), "putInt(String,int)");
    EXPECT_EQ(puts[puts.size() - 3], "putFloat(String,float)");

    imgui->PressButton("Firebase Set Custom");
    Frame();
    EXPECT_EQ(standIns().crash().keys.back().name, "TestKey");
    EXPECT_EQ(std::get<std::string>(standIns().crash().keys.back().value), "StringValue");
    imgui->PressButton("Firebase Crashlytics SetUser Id");
    Frame();
    EXPECT_TRUE(standIns().crash().userIdMatches("testid"));
    imgui->PressButton("Applovin ShowMediationDebugger");
    Frame();
    EXPECT_EQ(network->debuggerShown(), 1);
    imgui->PressButton("CRASH TEST");
    Frame();
    // An ASSERT, because the first entry is read right after it.
    ASSERT_EQ(standIns().crash().crashes.size(), 1u);
    EXPECT_EQ(standIns().crash().crashes[0], "java.lang.Exception: This is a test crash, ignore.");
    EXPECT_EQ(bridge->CallsOf("java.lang.Thread$UncaughtExceptionHandler")[0].signature,
              "uncaughtException(java.lang.Thread,java.lang.Exception)");
    imgui->PressButton("Exit Tester Mode");
    Frame();
    Frame();
    EXPECT_FALSE(ButtonsDrawn());
}

TEST_F(TesterGuiTest, ShownOverlaysLogTheFacadeEventsOnce) {
    Create(std::string("TL;TR"));
    engine::LogCapture log;
    gui->ShowTesterGUI();
    // ShowTesterGUI has already set the overlay up. A second Initialize must not add its event
    // handlers again, or each event would be logged twice.
    gui->Initialize();
    QXSDK::VideoSuccessEvent.Invoke();
    QXSDK::LoginInGCFailEvent.Invoke();
    int lines = 0;
    // Compares the whole message and adds 1 for each match, so duplicates show in the count.
    for (const auto& e : log.Entries())
        lines += e.message == "TestQXSDK :: VideoSuccessEvent";
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("TestQXSDK :: LoginInGCFailEvent event"));
}

TEST_F(TesterGuiTest, AnOrientationChangeRecomputesTheCornersTwoFramesLater) {
    Create(std::string("TL;TR"));
    engine::Screen::SetResolution(2000, 1000);
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Frame();
    // The point lies above the new height of 1000 and still matches, so the zones are those of the
    // old size for this one frame.
    EXPECT_EQ(gui->GetCorner({100, 1900}), TesterGUI::Corner::TopLeft);  // old zones
    Frame();
    // The new zones are 400 wide and 200 high, the upper ones starting at y = 800, so (100, 900)
    // is inside. In the old layout it lay between the corners.
    EXPECT_EQ(gui->GetCorner({100, 900}), TesterGUI::Corner::TopLeft);
}

}  // namespace
}  // namespace qxsdk::testing

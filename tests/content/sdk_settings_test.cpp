// The SDK's build settings: the tester overlay's access code reaches the overlay as the game
// ships it, a valid sequence of five corner tokens, and the overlay starts without an error.
#include "content/scene/sdk_settings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "sdk/facade/tester_gui.h"

namespace content {
namespace {

TEST(SdkSettings, TheTesterSequenceReachesTheOverlayAndUnlocksIt) {
    qxsdk::TesterGUI::ResetForTests();
    SdkSettings::Apply();
    ASSERT_TRUE(qxsdk::TesterGUI::SequenceSetting().has_value());
    EXPECT_EQ(*qxsdk::TesterGUI::SequenceSetting(), SdkSettings::TesterSequence());
    // Five tokens, 14 characters, no trailing separator.
    EXPECT_EQ(std::strlen(SdkSettings::TesterSequence()), 14u);
    const auto tokens = qxsdk::TesterGUI::ParseSequence(SdkSettings::TesterSequence());
    ASSERT_TRUE(tokens.has_value());
    EXPECT_EQ(tokens->size(), 5u);

    engine::Engine engine;
    engine::HeadlessBackend::Install(engine);
    engine::LogCapture log;
    auto* gui = engine::GameObject::Create("TesterGUI")->AddComponent<qxsdk::TesterGUI>();
    engine.Step(0.05f);
    EXPECT_EQ(gui->requiredSequence(), *tokens);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find(SdkSettings::TesterSequence()), std::string::npos);
    qxsdk::TesterGUI::ResetForTests();
}

}  // namespace
}  // namespace content

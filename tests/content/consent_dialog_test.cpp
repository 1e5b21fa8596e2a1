// The first run's consent prompt in the game's scene: the window's dialog, which takes every
// touch, stores the player's answer and closes (after Accept the SDK's ads start); the headless
// scripted answer, which grants both types on the next frame; and a second run on the same
// store, which asks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/scene/game_scene.h"
#include "content/screens/consent_dialog_builder.h"
#include "engine/app/application.h"
#include "engine/app/key_value_store.h"
#include "engine/app/player_prefs.h"
#include "engine/core/core.h"
#include "engine/ui/event_system.h"
#include "platform/device/device_services.h"
#include "platform/vantrel/consent_service.h"
#include "platform/vantrel/core.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/sdk/sdk_fixture.h"

namespace content {
namespace {

using Vantrel::Privacy::ConsentService;
using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentType;
using Changes = std::vector<std::pair<ConsentType, ConsentStatus>>;

// Loads the game's scene with a chosen way of answering the consent prompt, then follows the
// answer from the dialog or the script into the consent service and its change events. Load starts
// a whole run: it drops the old engine, resets the framework's statics, picks the store, loads the
// scene and only then subscribes to changes. Tests step frames of this length and read the dialog,
// the service and the recorded changes. Loading twice on one file plays two runs of the same
// player.
constexpr float kDt = 1.f / 60.f;
// Both types are asked for in a single prompt, so prompts() holds one combined value, while the
// changes arrive one per type.
constexpr ConsentType kAsked = ConsentType::PrivacyPolicy | ConsentType::Analytics;

// These statics outlive an engine; without the reset a second Load in the same test would meet the
// previous run's state.
void ResetFramework() {
    qxsdk::testing::ResetStatics();
    qxsdk::SdkServiceInstaller::ResetForTests();
}

class ConsentPromptTest : public ::testing::Test {
protected:
    ~ConsentPromptTest() override {
        engine.reset();
        ResetFramework();
    }

    // A run of the game: a fresh engine and framework, the game's scene; the store is the file
    // `store` when given, else an empty one in memory (a first run).
    void Load(ConsentAnswer answer, const std::string& store = {}) {
        engine.reset();
        ResetFramework();
        changes.clear();
        engine.emplace();
        // The store has to be in place before the scene loads, because loading already decides
        // from the stored answer whether to prompt.
        if (!store.empty()) engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenFile(store));
        platform::Device::services().localeCountry = "US";
        RegisterScenes(*engine, {.consent = answer});
        engine->LoadSceneNow(kGameScene);
        // The concrete service is needed for prompts() and promptOpen(); the cast gives null if
        // another implementation is registered.
        consent = dynamic_cast<ConsentService*>(
            Vantrel::Core::GetService<Vantrel::Privacy::IConsentService>());
        ASSERT_NE(consent, nullptr);
        // Added after the scene has loaded, so only changes from then on are recorded.
        consent->ConsentStatusChanged.Add(
            [this](ConsentType t, ConsentStatus s) { changes.emplace_back(t, s); });
    }
    void Frames(int n) { engine->Run(n, kDt); }
    template <class F>
    bool Until(F done, float seconds) {
        // The time becomes a number of frames, 3 s being about 180. The condition is tested before
        // each step, so one that already holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i)
            engine->Step(kDt);
        return done();
    }
    // Vectors compare in order, so the tests also require the policy's change to come before that
    // of analytics.
    Changes Both(ConsentStatus s) const {
        return {{ConsentType::PrivacyPolicy, s}, {ConsentType::Analytics, s}};
    }
    // Null when the scene has no consent canvas, as in the scripted run.
    static ConsentDialog* Dialog() {
        engine::GameObject* canvas = engine::GameObject::Find(kConsentCanvasName);
        return canvas ? canvas->GetComponent<ConsentDialog>() : nullptr;
    }
    // Whether the topmost UI element at each corner and at the centre lies in the dialog.
    static bool TakesEveryTouch() {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        for (engine::Vector2 at : {engine::Vector2{2, 2}, engine::Vector2{w - 2, h - 2},
                                   engine::Vector2{2, h - 2}, engine::Vector2{w / 2, h / 2}}) {
            const auto hits = engine::EventSystem::current()->RaycastAll(at);
            if (hits.empty()) return false;
            bool inDialog = false;
            // The topmost hit may be a child such as a button, so its parents are searched for the
            // dialog's name.
            for (engine::Transform* t = hits[0].gameObject->transform(); t; t = t->parent())
                inDialog |= t->name() == kConsentDialogName;
            if (!inDialog) return false;
        }
        return true;
    }

    std::optional<engine::Engine> engine;
    ConsentService* consent = nullptr;
    Changes changes;
};

TEST_F(ConsentPromptTest, TheDialogWaitsForThePlayerStoresTheAnswerAndCloses) {
    struct Case {
        const char* button;
        ConsentStatus stored;
    };
    // Each case loads an empty store in memory, so the first answer cannot silence the second
    // prompt.
    for (Case c : {Case{kConsentAcceptButtonName, ConsentStatus::Granted},
                   Case{kConsentDeclineButtonName, ConsentStatus::Denied}}) {
        SCOPED_TRACE(c.button);
        Load(ConsentAnswer::Dialog);
        // The service has its prompt as soon as the scene is loaded, well before the dialog
        // becomes visible.
        EXPECT_EQ(consent->prompts(), std::vector<ConsentType>{kAsked});
        ConsentDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        Frames(60);
        EXPECT_FALSE(dialog->shown());  // the start-up logo first
        // Makes 150 frames in all, or 2.5 s.
        Frames(90);  // the logo has gone: the title lies below
        EXPECT_TRUE(dialog->shown());
        EXPECT_TRUE(TakesEveryTouch());
        EXPECT_EQ(consent->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Unknown);

        auto* button = engine::GameObject::Find(c.button)->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->Press();
        // No frame is run after the press: closing, storing and both change events happen within
        // it.
        EXPECT_FALSE(dialog->shown());
        EXPECT_FALSE(TakesEveryTouch());
        EXPECT_EQ(changes, Both(c.stored));
        EXPECT_EQ(consent->GetConsentStatus(ConsentType::PrivacyPolicy), c.stored);
        EXPECT_EQ(consent->GetConsentStatus(ConsentType::Analytics), c.stored);
        Frames(2);
        EXPECT_FALSE(dialog->shown());
        EXPECT_EQ(consent->prompts().size(), 1u);
    }
}

TEST_F(ConsentPromptTest, AfterAcceptTheSdksAdsStart) {
    Load(ConsentAnswer::Dialog);
    Frames(2);
    // Waits the 3 s out, since a single early check would also fail for an ad that is merely still
    // loading.
    EXPECT_FALSE(Until([] { return qxsdk::QXSDK::IsRewardedReady("test"); }, 3));
    Dialog()->Answer(ConsentStatus::Granted);
    EXPECT_TRUE(Until([] { return qxsdk::QXSDK::IsRewardedReady("test"); }, 5));
}

TEST_F(ConsentPromptTest, HeadlessAScriptedPlayerGrantsBothOnTheNextFrame) {
    Load(ConsentAnswer::Scripted);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(consent->prompts(), std::vector<ConsentType>{kAsked});
    // The prompt is open but unanswered until a frame runs.
    EXPECT_TRUE(changes.empty());
    Frames(1);
    EXPECT_EQ(changes, Both(ConsentStatus::Granted));
    EXPECT_FALSE(consent->promptOpen());
}

TEST_F(ConsentPromptTest, TheStoredAnswerIsReadOnTheNextRunWhichAsksNothing) {
    const std::string store =
        (std::filesystem::path(::testing::TempDir()) / "consent_runs.db").string();
    // The file name is fixed, and an answer left there by an earlier run would keep the first
    // prompt from appearing.
    std::filesystem::remove(store);
    Load(ConsentAnswer::Dialog, store);
    Frames(150);
    ASSERT_TRUE(Dialog()->shown());
    // Denied is used because a refusal, too, must count as an answer and not be asked about again.
    Dialog()->Answer(ConsentStatus::Denied);

    Load(ConsentAnswer::Dialog, store);
    EXPECT_TRUE(consent->prompts().empty());
    // As long as the dialog needed to appear in the first run, so its absence now means something.
    Frames(150);
    EXPECT_FALSE(Dialog()->shown());
    EXPECT_EQ(consent->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Denied);
    EXPECT_EQ(consent->GetConsentStatus(ConsentType::Analytics), ConsentStatus::Denied);
    // The engine goes first, so that the run has ended before its store file is deleted.
    engine.reset();
    std::filesystem::remove(store);
}

}  // namespace
}  // namespace content

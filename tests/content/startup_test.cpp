// Start-up of the library root: what each singleton has done at creation and on the first frame,
// the logo's end (volumes restored before EndLogoScreenAction, once, whatever the time scale), a
// second root, pause and quit.
#include "content/scene/game_scene.h"
#include "content/scene/startup_timeline.h"
#include "content/screens/overlay_builder.h"
#include "engine/audio/audio_source.h"
#include "library/screens/logo_screen.h"
#include "library/shell/device_manager.h"
#include "library/shell/object_manager.h"
#include "library/sound/sound_manager.h"
#include "library_root_fixture.h"

namespace content {
namespace {

using namespace engine;
using tarnwick::CommonUI;
using tarnwick::DeviceManager;
using tarnwick::GameManager;
using tarnwick::LogoScreen;
using tarnwick::ObjectManager;
using tarnwick::SoundManager;

// Drives the library root through start-up, pause and quit, and reads the outcome from the static
// singletons. Tests on LibraryRootTest work on its ready-made scene; the others create their own
// Engine, so they can set preferences and locale before the root is built, load the scene twice,
// or watch what the engine's end clears. LoopVolume gives the volume of the first loop source, or
// -1 when there is none, so a missing source cannot pass for the silent 0 expected during the
// logo.
float LoopVolume() {
    const tarnwick::AudioSourceSet* set = SoundManager::audioSourceSet();
    return set && !set->LoopList.empty() && set->LoopList[0] ? set->LoopList[0]->volume() : -1.f;
}

TEST_F(LibraryRootTest, CreationWakesTheShellTheOverlayAndTheSingletons) {
    GameObject* go = scene.root.get();
    EXPECT_EQ(go->name(), kLibraryRootName);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_TRUE(go->dontDestroyOnLoad());
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->gameObject(), go);
    EXPECT_FALSE(GameManager::PlayedTodayGame());
    EXPECT_FALSE(Application::state().runInBackground);

    // The children in creation order.
    std::vector<std::string> names;
    for (Transform* child : go->transform()->children())
        names.push_back(child->name());
    EXPECT_EQ(names, (std::vector<std::string>{"CommonUI", "PublishManager", "AccessManager",
                                               "DeviceManager", "IoGameManager", "ObjectManager",
                                               "HouseAdManager", "SoundManager", "DataManager"}));
    CommonUI* ui = CommonUI::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(GameManager::Instance()->commonUI(), ui);
    EXPECT_NE(DeviceManager::Instance(), nullptr);
    EXPECT_NE(ObjectManager::Instance(), nullptr);
    EXPECT_NE(SoundManager::Instance(), nullptr);

    // The overlay at creation: the logo shows, the boxes are preloaded, the blind is hidden.
    EXPECT_TRUE(LogoScreen::Active());
    EXPECT_EQ(LogoScreen::Instance(), ui->logoScreen.get());
    ASSERT_EQ(ui->preloadObjects.size(), 4u);  // three boxes and the rate-app flow
    // Preloaded objects start active and are switched off on the first frame, so a test that needs
    // them out of the way must step the engine once.
    for (auto& object : ui->preloadObjects)
        EXPECT_TRUE(object->activeSelf()) << object->name();
    EXPECT_FALSE(ui->blind->activeSelf());
    EXPECT_TRUE(DeviceManager::ResolutionChanged());
    EXPECT_EQ(DeviceManager::CountryName(), "United States");

    Frames(1);
    for (auto& object : ui->preloadObjects)
        EXPECT_FALSE(object->activeSelf()) << object->name();
    EXPECT_TRUE(LogoScreen::Active());
    EXPECT_EQ(LoopVolume(), 0.f);  // silent during the logo
}

// The paused case sets the time scale to 0 before the logo's wait begins, so a wait counted in
// scaled time would never finish.
struct LogoEndCase {
    const char* name;
    bool paused;
};

TEST(LibraryStartupTest, LogoEndRestoresTheVolumesBeforeTheActionOnceAtAnyTimeScale) {
    for (LogoEndCase c : {LogoEndCase{"running", false}, LogoEndCase{"paused", true}}) {
        SCOPED_TRACE(c.name);
        Engine engine;
        // Set before the root is built. 0.8 differs from both the muted 0 and the -1 of a missing
        // source, so seeing it proves the preference was restored.
        PlayerPrefs::SetFloat("VolumeLoop", 0.8f);
        platform::Device::services().localeCountry = "US";
        BuildLibraryRoot();
        GameManager::SetPause(c.paused);
        std::vector<float> volumesSeen;
        // The volume is sampled inside the action, which proves the order: had the action run
        // before the restore, it would have stored 0.
        GameManager::EndLogoScreenAction = [&] { volumesSeen.push_back(LoopVolume()); };

        // The wait starts on the logo's first frame (1/60 s) and lasts 2 s of real time.
        engine.Run(120, 1.f / 60.f);
        // Frame 1 starts the wait, so 120 frames cover 119/60 s, about 1.98 s. The next step
        // completes the 2 s.
        EXPECT_TRUE(LogoScreen::Active());
        EXPECT_TRUE(volumesSeen.empty());
        EXPECT_EQ(LoopVolume(), 0.f);
        engine.Step(1.f / 60.f);
        EXPECT_FALSE(LogoScreen::Active());
        EXPECT_EQ(volumesSeen, (std::vector<float>{0.8f}));
        // Five more seconds would reveal an action that fires again.
        engine.Run(300, 1.f / 60.f);
        EXPECT_EQ(volumesSeen.size(), 1u);
    }
}

TEST(LibraryStartupTest, TheTimelineTellsWhenTheLogoEnded) {
    Engine engine;
    platform::Device::services().localeCountry = "US";
    BuildLibraryRoot();
    StartupTimeline timeline;
    engine.Run(200, 1.f / 60.f);
    ASSERT_TRUE(timeline.logoEnded());
    // One frame before the wait starts plus 2 s gives 2.0167, which the log line rounds to 2.02.
    EXPECT_NEAR(timeline.endedAt(), 2.0 + 1.0 / 60, 1e-4);
    EXPECT_EQ(timeline.Lines(),
              (std::vector<std::string>{"logo shown at 0.00 s",
                                        "logo ended at 2.02 s of unscaled game time: volumes "
                                        "restored, EndLogoScreenAction ran"}));
}

TEST(LibraryStartupTest, ASecondRootDeactivatesItselfAndTheFirstStays) {
    Engine engine;
    platform::Device::services().localeCountry = "US";
    RegisterScenes(engine);
    engine.LoadSceneNow(kGameScene);
    GameObject* first = GameObject::Find(kLibraryRootName);
    ASSERT_NE(first, nullptr);
    GameManager* shell = GameManager::Instance();
    CommonUI* ui = CommonUI::Instance();
    engine.Run(10, 1.f / 60.f);

    // Loading the scene again: the first root survives, the new one switches itself off before
    // any of its children wake.
    engine.LoadSceneNow(kGameScene);
    std::vector<GameObject*> roots;
    for (Transform* r : engine.roots()) {
        // Collected by walking the roots, because both objects share one name and a search by name
        // returns a single object. The surviving root comes first in the list.
        if (r->name() == kLibraryRootName) roots.push_back(r->gameObject());
    }
    ASSERT_EQ(roots.size(), 2u);
    GameObject* second = roots[1];
    EXPECT_EQ(roots[0], first);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(GameManager::Instance(), shell);
    EXPECT_EQ(CommonUI::Instance(), ui);
    // The true argument includes inactive objects; without it the search would find nothing under
    // the switched-off root.
    auto* secondUi = second->GetComponentInChildren<CommonUI>(true);
    ASSERT_NE(secondUi, nullptr);
    EXPECT_FALSE(secondUi->logoScreen->gameObject()->activeSelf());
    EXPECT_EQ(engine.wantsToQuit().size(), 1u);  // the start-up routine ran once

    // The first logo still ends once and restores the volumes.
    int ended = 0;
    // Ten frames have run and the logo needs 121, so it has not ended yet and the counter cannot
    // miss the call.
    GameManager::EndLogoScreenAction = [&] { ++ended; };
    engine.Run(200, 1.f / 60.f);
    EXPECT_EQ(ended, 1);
}

TEST(LibraryStartupTest, QuitIsAlwaysGranted) {
    Engine engine;
    platform::Device::services().localeCountry = "US";
    RegisterScenes(engine);
    engine.LoadSceneNow(kGameScene);
    // The same answer is checked at three levels: the handler itself, the handler registered with
    // the engine, and a real quit request.
    EXPECT_TRUE(GameManager::WantsToQuit());
    ASSERT_EQ(engine.wantsToQuit().size(), 1u);
    EXPECT_TRUE(engine.wantsToQuit()[0]());
    EXPECT_TRUE(engine.RequestQuit());
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(LibraryRootTest, TheShellAsksThePlatformToQuit) {
    GameManager::RunOnStart();
    GameManager::QuitApplication();
    EXPECT_TRUE(scene.engine.quitRequested());
}

TEST_F(LibraryRootTest, PauseSetsTheTimeScaleWhateverItWas) {
    // Starting from 0.3 shows that unpausing sets the scale to 1 and does not bring back the
    // earlier value. Code that slows time must set its scale again after a pause.
    Time::SetTimeScale(0.3f);
    GameManager::SetPause(true);
    EXPECT_TRUE(GameManager::Pause());
    EXPECT_EQ(Time::timeScale(), 0.f);
    GameManager::SetPause(false);
    EXPECT_FALSE(GameManager::Pause());
    EXPECT_EQ(Time::timeScale(), 1.f);
}

// Counts before it waits, so the first count comes when the routine starts, not a frame later. It
// never ends by itself, and the pointed-to counter must outlive it.
Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await NextFrame();
    }
}

TEST_F(LibraryRootTest, StaticRoutinesOutliveTheObjectThatAskedForThem) {
    struct Asker : Behaviour {};
    Asker* asker = GameObject::Create("Asker")->AddComponent<Asker>();
    int frames = 0;
    Coroutine handle = GameManager::StartStaticCoroutine(CountFrames(&frames));
    EXPECT_TRUE(handle.running());
    Object::Destroy(asker->gameObject());
    Frames(3);
    EXPECT_TRUE(handle.running());
    // One count at the start plus one for each of the three frames makes 4; a routine stopped
    // along with the asker would have stayed at 1.
    EXPECT_EQ(frames, 4);
}

TEST(LibraryStartupTest, ActionsAreReplacedByAssignmentAndClearedWithTheShell) {
    {
        // The inner scope ends the engine before the last two checks, which look at what its
        // destruction leaves in the statics.
        Engine engine;
        platform::Device::services().localeCountry = "US";
        BuildLibraryRoot();
        engine.Step(1.f / 60.f);  // the preloaded boxes are hidden on the first frame
        int a = 0, b = 0;
        GameManager::BackButtonAction = [&] { ++a; };
        // Assignment drops the earlier handler instead of adding to it, so one click raises b and
        // leaves a at 0.
        GameManager::BackButtonAction = [&] { ++b; };
        GameManager::Instance()->OnClickBackButton();
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 1);
    }
    EXPECT_EQ(GameManager::BackButtonAction.Count(), 0);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
}  // namespace content

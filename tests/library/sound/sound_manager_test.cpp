// The sound manager over the shipped clip table: saved volumes, mutes, the loop pool, delayed
// and timed calls, the silence of the logo and of an application pause.
#include "library/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/player_prefs.h"
#include "engine/app/resources.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "library/sound/sound_manager_builder.h"
#include "platform/audio/native_audio.h"

namespace tarnwick {
namespace {

using engine::AudioSource;
using engine::HeadlessBackend;
using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using platform::NativeAudio;

// Drives the sound manager over the headless backend in half-second steps and reads the outcome
// from three places: the loop sources in the manager's set, the native player's streams and the
// backend's record of plays. SetUp builds the manager without running a frame, so a test can still
// change saved preferences or manager fields before FirstFrame loads the clips and silences the
// loops. RestoreSoundState ends that silence, so a test that needs audible loops calls it after
// FirstFrame. Volumes and mute flags live in PlayerPrefs, and an unsaved volume reads as 0.5.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::GameObject::Create("Library");
        manager = BuildSoundManager(*root);
    }

    // The first frame: the manager silences and loads.
    void FirstFrame() { engine.Step(0.5f); }
    // Rounds down to whole half-second steps: 1.5 runs three of them and 0.4 would run none, so
    // pass multiples of 0.5.
    void Seconds(float seconds) { engine.Run(static_cast<int>(seconds / 0.5f), 0.5f); }

    // Keeps the order of the manager's list, which the reuse checks index into. The source set is
    // dereferenced unchecked, so this must not be called once the manager has been destroyed.
    std::vector<AudioSource*> Loops() const {
        std::vector<AudioSource*> out;
        for (const auto& ref : SoundManager::audioSourceSet()->LoopList)
            out.push_back(ref.get());
        return out;
    }
    int LoopsPlaying() const {
        int n = 0;
        for (AudioSource* s : Loops())
            n += s->isPlaying() ? 1 : 0;
        return n;
    }
    std::vector<float> LoopVolumes() const {
        std::vector<float> out;
        for (AudioSource* s : Loops())
            out.push_back(s->volume());
        return out;
    }
    // Gives -1 when the last one-shot has no stream. No test expects that value, so a missing
    // stream fails the comparison instead of passing for silence.
    float OneShotStreamVolume() const {
        auto s = NativeAudio::GetStream(SoundManager::oneShotSoundId());
        return s ? s->leftVolume : -1.f;
    }

    // Members are initialised in declaration order, so the engine has to stay above the backend
    // that is installed into it.
    engine::Engine engine;
    HeadlessBackend& backend = HeadlessBackend::Install(engine);
    engine::GameObject* root = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, BuildsItsSourcesAtCreationAndLoadsTheTableOnItsFirstFrame) {
    ASSERT_EQ(SoundManager::Instance(), manager);
    const AudioSourceSet* set = SoundManager::audioSourceSet();
    // Asserted rather than expected, because the next checks dereference the set.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->OneShot.get(), manager->oneShotAudioSource.get());
    ASSERT_EQ(set->LoopList.size(), 1u);
    EXPECT_EQ(set->LoopList[0].get(), manager->loopAudioSource.get());
    EXPECT_EQ(SoundManager::ClipIndex("victory"), -1);  // nothing loaded before the first frame
    EXPECT_FALSE(NativeAudio::HasPool());

    LogCapture log;
    FirstFrame();
    const int rows = static_cast<int>(manager->clipInfos.size());
    EXPECT_EQ(NativeAudio::poolSize(), rows);
    ASSERT_EQ(static_cast<int>(SoundManager::fileIDs()->size()), rows);
    for (int id : *SoundManager::fileIDs())
        EXPECT_GT(id, 0);
    // Pins the row order of the clip table: a row inserted above this one shifts the index and
    // this number with it.
    EXPECT_EQ(SoundManager::ClipIndex("victory"), 12);
    EXPECT_NE(SoundManager::GetClip("musicloop"), nullptr);
    EXPECT_EQ(SoundManager::GetClip("no such sound"), nullptr);
    EXPECT_TRUE(log.Contains(engine::Resources::AssetsDir() + "/"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    // The one-shot source is set aside and never plays.
    EXPECT_FALSE(manager->oneShotAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, OneShotsPlayAtTheSavedVolumeTimesTheirScale) {
    struct Case {
        const char* name;
        float savedVolume;  // < 0: never saved
        float scale;
        float want;
    };
    // The order matters. A saved volume lasts from one case to the next, so the rows that rely on
    // the unsaved 0.5 come first: 0.5 x 0.5 gives 0.25. The third row saves 0.8, and 0.8 x 0.5
    // gives 0.4. The last shows that a saved 0 counts as a value and does not fall back to the
    // default.
    const Case cases[] = {
        {"victory", -1, 0.5f, 0.25f},
        {"DestroyTower", -1, 1.f, 0.5f},
        {"footstep1", 0.8f, 0.5f, 0.4f},
        {"SlingShot", 0.f, 1.f, 0.f},
    };
    FirstFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.savedVolume >= 0) PlayerPrefs::SetFloat("VolumeOneShot", c.savedVolume);
        // Drops the earlier records, so the checks below see this case alone.
        backend.ClearRecords();
        SoundManager::PlayOneShot(c.name, c.scale);
        ASSERT_GT(SoundManager::oneShotSoundId(), 0);
        EXPECT_FLOAT_EQ(OneShotStreamVolume(), c.want);
        EXPECT_TRUE(backend.PlayedAt(c.name, c.want));
        // The sound is credited to the native player's own object, not to the manager's one-shot
        // source.
        EXPECT_EQ(backend.LastPlayed(c.name)->source, NativeAudio::kRootName);
    }
}

TEST_F(SoundManagerTest, UnknownNamesAndIndexesPlayNothing) {
    LogCapture log;
    SoundManager::PlayOneShot("victory");  // before the first frame built the map
    FirstFrame();
    SoundManager::PlayOneShot("no such sound");
    SoundManager::PlayOneShot(99);
    SoundManager::PlayOneShot(-1);
    SoundManager::PlayLoop("no such loop");
    SoundManager::PlayLoop(99);
    // One warning for each call above: the early one and the five after the frame. A rejected play
    // also leaves the stream id at 0, its value before any one-shot.
    EXPECT_EQ(log.Count(LogType::Warning), 6);
    EXPECT_TRUE(backend.sounds().empty());
    EXPECT_EQ(SoundManager::oneShotSoundId(), 0);
}

TEST_F(SoundManagerTest, TheButtonSoundIsTheMarkedRow) {
    FirstFrame();
    SoundManager::PlayButtonSound();
    // The unsaved volume of 0.5 at half scale, the same result as PlayOneShot without a scale.
    EXPECT_TRUE(backend.PlayedAt("button", 0.25f));
    // An index of -1 means no row is marked, and the call then plays nothing.
    manager->buttonClipIndex = -1;
    backend.ClearRecords();
    SoundManager::PlayButtonSound();
    EXPECT_TRUE(backend.sounds().empty());
}

TEST_F(SoundManagerTest, StopOneShotStopsTheLastStream) {
    FirstFrame();
    SoundManager::PlayOneShot("victory");
    // Kept before the stop, so the last check follows this stream whatever id the manager holds
    // afterwards.
    int stream = SoundManager::oneShotSoundId();
    ASSERT_TRUE(NativeAudio::IsPlaying(stream));
    SoundManager::StopOneShot();
    EXPECT_FALSE(NativeAudio::IsPlaying(stream));
}

TEST_F(SoundManagerTest, SetVolumeOneShotBeforeAnyOneShotChangesNothing) {
    FirstFrame();
    // A stream of the native player that the manager did not start.
    int other = NativeAudio::Play(1, 0.3f);
    // No one-shot has started, so the manager has no stream of its own to change. A setter that
    // fell back to some other stream would alter the 0.3 checked next.
    SoundManager::SetVolumeOneShot(0.9f);
    EXPECT_FLOAT_EQ(NativeAudio::GetStream(other)->leftVolume, 0.3f);
    EXPECT_EQ(SoundManager::oneShotSoundId(), 0);
}

// Both kinds of sound keep their volume, previous volume and mute flag the same way.
struct Kind {
    const char* name;
    const char* volumeKey;
    const char* preKey;
    const char* muteKey;
    // Plain function pointers are enough because the lambdas in the table capture nothing. They
    // wrap the calls because a name such as MuteLoop is both getter and setter, and the argument
    // picks the overload.
    void (*mute)(bool);
    float (*volume)();
};
const Kind kKinds[] = {
    {"loops", "VolumeLoop", "PreVolumeLoop", "MuteLoop", [](bool v) { SoundManager::MuteLoop(v); },
     [] { return SoundManager::VolumeLoop(); }},
    {"one-shots", "VolumeOneShot", "PreVolumeOneShot", "MuteOneShot",
     [](bool v) { SoundManager::MuteOneShot(v); }, [] { return SoundManager::VolumeOneShot(); }},
};

class SoundManagerMuteTest : public SoundManagerTest {
protected:
    // What the kind's playing sound is set to now.
    float Playing(const Kind& k) const {
        // Any name other than "loops" reads the one-shot stream, so renaming that row in kKinds
        // means changing this test too.
        return std::string(k.name) == "loops" ? LoopVolumes().front() : OneShotStreamVolume();
    }
    // The restore has to follow the first frame, which sets the loop volume to 0; without it the
    // loop would start silent. For the second kind this runs again on the same manager and simply
    // steps one more frame.
    void Prepare() {
        FirstFrame();
        SoundManager::RestoreSoundState();
        SoundManager::PlayLoop("ambience");
        SoundManager::PlayOneShot("victory");
    }
};

TEST_F(SoundManagerMuteTest, MutingSavesThePreviousVolumeAndUnmutingRestoresIt) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // Clears what the previous kind saved, so each one starts from the default of 0.5.
        PlayerPrefs::DeleteAll();
        Prepare();
        // Muting moves the current 0.5 into the previous volume, saves 0 as the volume and sets
        // the flag to 1. The -1 defaults below make a key that was never written fail its check.
        k.mute(true);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(k.preKey, -1), 0.5f);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(k.volumeKey, -1), 0.f);
        EXPECT_EQ(PlayerPrefs::GetInt(k.muteKey, -1), 1);
        EXPECT_FLOAT_EQ(Playing(k), 0.f);

        k.mute(false);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(k.preKey, -1), 0.f);  // the volume just before
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(k.volumeKey, -1), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetInt(k.muteKey, -1), 0);
        // For one-shots the stream started at 0.25, yet it now has the full 0.5: a volume change
        // does not apply the play's scale again.
        EXPECT_FLOAT_EQ(Playing(k), 0.5f);
    }
}

TEST_F(SoundManagerMuteTest, MutingTwiceLosesTheVolumeToRestore) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        PlayerPrefs::DeleteAll();
        Prepare();
        k.mute(true);
        // The second mute saves the current volume as the previous one, and that is already 0. The
        // 0.5 is overwritten, so unmuting has only 0 to bring back.
        k.mute(true);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(k.preKey, -1), 0.f);
        k.mute(false);
        EXPECT_FLOAT_EQ(k.volume(), 0.f);
        EXPECT_FLOAT_EQ(Playing(k), 0.f);
    }
}

TEST_F(SoundManagerTest, SavedPropertiesReadTheirDefaultsAndKeys) {
    // No frame has run here: these values come from the preferences and need no loaded clips.
    EXPECT_FLOAT_EQ(SoundManager::VolumeOneShot(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::VolumeLoop(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::PreVolumeOneShot(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::PreVolumeLoop(), 0.5f);
    EXPECT_FALSE(SoundManager::MuteOneShot());
    EXPECT_FALSE(SoundManager::MuteLoop());

    SoundManager::VolumeLoop(0.2f);
    SoundManager::PreVolumeLoop(0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VolumeLoop"), 0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PreVolumeLoop"), 0.2f);
    // Written through the raw key, which ties the getter to the key's spelling and to 1 meaning
    // muted.
    PlayerPrefs::SetInt("MuteOneShot", 1);
    EXPECT_TRUE(SoundManager::MuteOneShot());
    // SetVolumeLoop changes only what plays, never the saved key.
    SoundManager::SetVolumeLoop(0.9f);
    EXPECT_FLOAT_EQ(SoundManager::VolumeLoop(), 0.2f);
    EXPECT_EQ(LoopVolumes(), std::vector<float>{0.9f});
}

TEST_F(SoundManagerTest, TheLoopPoolGrowsOnlyWhenEverySourcePlays) {
    FirstFrame();
    SoundManager::PlayLoop("ambience");
    // The only source is busy with the first loop, so this call has to add a second, and BossMusic
    // adds a third.
    SoundManager::PlayLoop("musicloop");
    EXPECT_EQ(Loops().size(), 2u);
    EXPECT_EQ(LoopsPlaying(), 2);
    SoundManager::PlayLoop("BossMusic");
    ASSERT_EQ(Loops().size(), 3u);
    EXPECT_EQ(LoopsPlaying(), 3);
    // Copies live under the manager and take the first source's volume (silent in the logo).
    EXPECT_EQ(Loops()[1]->transform()->parent(), manager->transform());
    EXPECT_EQ(LoopVolumes(), (std::vector<float>{0.f, 0.f, 0.f}));
    EXPECT_TRUE(Loops()[2]->loop());
    EXPECT_EQ(Loops()[2]->clip()->name(), "BossMusic");

    SoundManager::StopLoop();
    EXPECT_EQ(LoopsPlaying(), 0);
    for (AudioSource* s : Loops())
        EXPECT_FALSE(s->loop());
    // Stopping frees sources without removing them, and reuse starts at the front of the list. The
    // two new loops land on sources 0 and 1 and the pool stays at three.
    SoundManager::PlayLoop("ambience");
    SoundManager::PlayLoop("musicloop");
    EXPECT_EQ(Loops().size(), 3u);
    EXPECT_EQ(Loops()[0]->clip()->name(), "ambience");
    EXPECT_EQ(Loops()[1]->clip()->name(), "musicloop");
}

TEST_F(SoundManagerTest, ALaterTimedLoopReplacesTheEarlierStop) {
    FirstFrame();
    // This stop is due at 3 s. The call made at 1 s replaces it with one at 1 + 5 = 6 s, so both
    // loops outlive the 4 s and 5.5 s checks, and by 6.5 s the single stop has ended both.
    SoundManager::PlayLoop("ambience", 3);
    Seconds(1);
    SoundManager::PlayLoop("musicloop", 5);
    Seconds(3);  // 4 s after the first call
    EXPECT_EQ(LoopsPlaying(), 2);
    Seconds(1.5f);  // 4.5 s after the second
    EXPECT_EQ(LoopsPlaying(), 2);
    Seconds(1);
    EXPECT_EQ(LoopsPlaying(), 0);
}

TEST_F(SoundManagerTest, TimedStopsRunInRealTime) {
    FirstFrame();
    // With scaled time frozen, a stop counted in game time would never arrive.
    engine::Time::SetTimeScale(0);
    SoundManager::PlayLoop("ambience", 1);
    Seconds(1.5f);
    EXPECT_EQ(LoopsPlaying(), 0);
}

TEST_F(SoundManagerTest, DelayedCallsReplaceTheirPendingOneAndStopLoopCancelsALoop) {
    FirstFrame();
    engine::Time::SetTimeScale(0);  // the delays are real time

    // The first argument is the delay in seconds. Loops and one-shots each have their own pending
    // call: the second loop request drops "ambience" and the second one-shot request drops
    // "victory", but neither kind displaces the other.
    SoundManager::PlayLoop(1, 0, "ambience");
    SoundManager::PlayLoop(1, 0, "musicloop");
    SoundManager::DelayPlayOneShot(1, "victory");
    SoundManager::DelayPlayOneShot(1, "menu_show", 1.f);
    Seconds(0.5f);
    EXPECT_TRUE(backend.sounds().empty());
    // Brings the total to 1.5 s, past the 1 s delay.
    Seconds(1);
    EXPECT_FALSE(backend.Played("ambience"));
    EXPECT_TRUE(backend.Played("musicloop"));
    EXPECT_FALSE(backend.Played("victory"));
    EXPECT_TRUE(backend.PlayedAt("menu_show", 0.5f));

    backend.ClearRecords();
    SoundManager::PlayLoop(1, 0, "BossMusic");
    SoundManager::DelayPlayOneShot(1, "victory");
    SoundManager::StopLoop();
    Seconds(2);
    EXPECT_FALSE(backend.Played("BossMusic"));
    EXPECT_TRUE(backend.Played("victory"));  // StopLoop leaves one-shots alone

    backend.ClearRecords();
    SoundManager::PlayLoop(1, 0, "BossMusic");
    SoundManager::DelayPlayOneShot(1, "victory");
    // Stop cancels the pending one-shot as well as the pending loop.
    SoundManager::Stop();
    Seconds(2);
    EXPECT_TRUE(backend.sounds().empty());
}

TEST_F(SoundManagerTest, ADisabledManagerIgnoresEveryPlayAndStop) {
    // Set after creation but before the first frame, so that frame loads no pool. The source set
    // built at creation is still there, which is why Loops() works below.
    manager->disabled = true;
    FirstFrame();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_FALSE(NativeAudio::HasPool());

    AudioSource* loop = manager->loopAudioSource.get();
    loop->SetClip(engine::AudioClip::Load("sound/ambience.wav"));
    loop->Play();  // something plays that the manager must leave alone

    SoundManager::PlayOneShot("victory");
    SoundManager::PlayOneShot(0);
    SoundManager::DelayPlayOneShot(0.5f, "victory");
    SoundManager::PlayLoop("ambience");
    SoundManager::PlayLoop(0.5f, 0, "ambience");
    SoundManager::PlayButtonSound();
    SoundManager::StopLoop();
    SoundManager::StopOneShot();
    SoundManager::Stop();
    SoundManager::RestoreSoundState();
    // Outlasts the 0.5 s delays above, so a call that had been queued in spite of the flag would
    // have sounded by now.
    Seconds(2);
    EXPECT_TRUE(loop->isPlaying());
    // The one play counted is the direct one on the source; a manager call that got through would
    // raise it.
    EXPECT_EQ(backend.PlayCount("ambience"), 1);
    EXPECT_FALSE(backend.Played("victory"));
    EXPECT_EQ(Loops().size(), 1u);
}

TEST_F(SoundManagerTest, SilentDuringTheLogoUntilTheSavedVolumesAreRestored) {
    PlayerPrefs::SetFloat("VolumeLoop", 0.3f);
    // Raised to 1 so that the 0 read after the frame can only have been written by the manager.
    manager->loopAudioSource->SetVolume(1.f);
    FirstFrame();
    EXPECT_EQ(LoopVolumes(), std::vector<float>{0.f});
    SoundManager::PlayLoop("musicloop");
    EXPECT_TRUE(backend.PlayedAt("musicloop", 0.f));
    // A one-shot in the logo plays at its saved volume all the same.
    SoundManager::PlayOneShot("victory");
    EXPECT_FLOAT_EQ(OneShotStreamVolume(), 0.25f);

    SoundManager::RestoreSoundState();
    EXPECT_EQ(LoopVolumes(), std::vector<float>{0.3f});
    EXPECT_FLOAT_EQ(OneShotStreamVolume(), 0.5f);  // the stream takes the plain saved volume
}

TEST_F(SoundManagerTest, SilentWhileTheApplicationIsPausedAndRestoredOnResume) {
    PlayerPrefs::SetFloat("VolumeLoop", 0.4f);
    FirstFrame();
    SoundManager::RestoreSoundState();
    SoundManager::PlayLoop("ambience");
    // The second loop forces a copy into the pool, so pause and resume are checked on a copy as
    // well as on the original.
    SoundManager::PlayLoop("musicloop");
    SoundManager::PlayOneShot("BossFear");

    engine.SetApplicationPaused(true);
    EXPECT_EQ(LoopVolumes(), (std::vector<float>{0.f, 0.f}));
    EXPECT_FLOAT_EQ(OneShotStreamVolume(), 0.f);
    // Sweeps everything the backend reports as playing, so a sound missing from the loop list
    // would be noticed too.
    for (const auto& s : backend.Playing())
        EXPECT_FLOAT_EQ(s.volume, 0.f) << s.clip;

    engine.SetApplicationPaused(false);
    EXPECT_EQ(LoopVolumes(), (std::vector<float>{0.4f, 0.4f}));
    EXPECT_FLOAT_EQ(OneShotStreamVolume(), 0.5f);
}

TEST_F(SoundManagerTest, ASecondManagerDeactivatesItselfAndTheFirstStays) {
    engine::GameObject* other = engine::GameObject::Create("Library 2");
    // The static calls keep answering for the first manager, and its source set is not replaced by
    // the one belonging to this object.
    SoundManager* second = BuildSoundManager(*other);
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    FirstFrame();
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(SoundManager::audioSourceSet()->LoopList[0].get(), manager->loopAudioSource.get());
}

TEST_F(SoundManagerTest, DestroyingTheManagerLeavesEveryCallHarmless) {
    FirstFrame();
    engine::Object::Destroy(root);
    // Destroy is deferred, so a step has to pass before the statics are checked.
    engine.Step(0.5f);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(SoundManager::audioSourceSet(), nullptr);
    EXPECT_EQ(SoundManager::GetClip("ambience"), nullptr);
    SoundManager::SetVolumeLoop(1);
    SoundManager::SetVolumeOneShot(1);
    // There is no loop left to silence, but the flag is still saved, and the last check reads it
    // back.
    SoundManager::MuteLoop(true);
    SoundManager::PlayLoop("ambience");
    SoundManager::Stop();
    EXPECT_TRUE(SoundManager::MuteLoop());
}

}  // namespace
}  // namespace tarnwick

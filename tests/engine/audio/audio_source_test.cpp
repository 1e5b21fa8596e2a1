// Audio sources: playing, playing out in real time, one-shots, pause, and what the device hears.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"

namespace engine {
namespace {

// A device that keeps the voices it was told about.
class FakeDevice : public AudioDevice {
public:
    // Pairs the voice as it was started with its current volume and pause state, so a test can
    // tell the first values from later updates.
    struct Voice {
        AudioVoice start;
        float volume;
        bool paused = false;
    };
    // Writes to two records: `live` loses the voice again in Stop, while `started` keeps it in
    // order of starting, so a test can still read a voice that has ended.
    void Start(const AudioVoice& v) override {
        live[v.id] = {v, v.volume};
        started.push_back(v);
    }
    void Update(int id, float volume, float /*pitch*/, bool paused) override {
        // An update for an id that is not live is ignored, so it cannot bring a stopped voice back
        // into `live`.
        if (auto it = live.find(id); it != live.end()) {
            it->second.volume = volume;
            it->second.paused = paused;
        }
    }
    void Stop(int id) override { live.erase(id); }
    void SetListener(float volume, bool paused) override {
        listenerVolume = volume;
        listenerPaused = paused;
    }
    std::map<int, Voice> live;
    std::vector<AudioVoice> started;
    float listenerVolume = 1;
    bool listenerPaused = false;
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetFixedDeltaTime(1.f);
        AudioSystem::Of(&engine)->SetDevice(&device);
    }
    // Members are destroyed in reverse order, `device` before `engine`, so the audio system must
    // let go of the device pointer here or the engine would be torn down while still holding it.
    void TearDown() override { AudioSystem::Of(&engine)->SetDevice(nullptr); }
    // A silent clip of the given length at 1 kHz.
    static std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
        // The length is given in samples: 0.5 s becomes 500 samples of one channel at 1000 Hz.
        return AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
    }
    AudioSource* Source(const char* name = "speaker") {
        GameObject* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        return s;
    }
    Engine engine;
    FakeDevice device;
};

TEST_F(AudioSourceTest, ANonLoopingClipPlaysOutInRealTime) {
    AudioSource* s = Source();
    s->SetClip(Clip("hit", 0.5f));
    Time::SetTimeScale(0.f);  // a paused game does not hold sound
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(device.started.size(), 1u);
    EXPECT_EQ(device.started[0].clip->name(), "hit");
    EXPECT_EQ(device.started[0].source, "speaker");

    // Four steps bring the 0.5 s clip to 0.4 s; the fifth reaches its end, which stops the source
    // and puts its time back to 0.
    engine.Run(4, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
    engine.Step(0.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.f);
    EXPECT_TRUE(device.live.empty());  // the device was told to stop the voice
}

TEST_F(AudioSourceTest, PitchChangesHowFastTimeRuns) {
    AudioSource* s = Source();
    s->SetClip(Clip("hit", 1.f));
    s->SetPitch(2.f);
    s->Play();
    // At pitch 2 each 0.1 s step moves the clip by 0.2 s, so four steps give 0.8 s and two more
    // pass the 1 s end.
    engine.Run(4, 0.1f);
    EXPECT_NEAR(s->time(), 0.8f, 1e-5f);
    engine.Run(2, 0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipGoesRoundUntilStopped) {
    AudioSource* s = Source();
    s->SetClip(Clip("music", 0.3f));
    s->SetLoop(true);
    s->Play();
    // Three whole rounds take 0.9 s of the 1.1 s, which leaves 0.2 s.
    engine.Run(11, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);  // 1.1 s into a 0.3 s loop
    EXPECT_TRUE(device.started[0].loop);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device.live.empty());
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAtTheScaledVolume) {
    AudioSource* s = Source();
    s->SetVolume(0.8f);
    s->SetClip(Clip("music", 10.f));
    s->SetLoop(true);
    s->Play();
    // The scale multiplies the source's volume: 0.8 x 0.5 = 0.4. The looping clip keeps its own
    // voice, so two are live.
    s->PlayOneShot(Clip("coin", 0.2f), 0.5f);
    ASSERT_EQ(device.started.size(), 2u);
    EXPECT_TRUE(device.started[1].oneShot);
    EXPECT_FLOAT_EQ(device.started[1].volume, 0.4f);
    EXPECT_EQ(device.live.size(), 2u);

    s->SetVolume(0.5f);  // a one-shot follows its source's volume
    // No step runs in between, so the new volume must reach the device from the setter itself; the
    // scale of 0.5 is kept, giving 0.5 x 0.5.
    EXPECT_FLOAT_EQ(device.live[device.started[1].id].volume, 0.25f);
    engine.Run(4, 0.1f);
    EXPECT_EQ(device.live.size(), 1u);  // the one-shot played out, the music goes on
    EXPECT_TRUE(s->isPlaying());

    // A one-shot alone keeps the source playing until it ends.
    AudioSource* quiet = Source("quiet");
    // This source has no clip of its own, so `isPlaying` depends on the one-shot alone.
    quiet->PlayOneShot(Clip("coin", 0.2f));
    EXPECT_TRUE(quiet->isPlaying());
    engine.Run(4, 0.1f);
    EXPECT_FALSE(quiet->isPlaying());
    // A null clip is accepted and starts nothing.
    quiet->PlayOneShot(nullptr);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeReachTheDevice) {
    AudioSource* s = Source();
    s->SetClip(Clip("music", 5.f));
    s->SetVolume(0.6f);
    s->Play();
    int id = device.started.back().id;
    EXPECT_FLOAT_EQ(device.live[id].volume, 0.6f);
    // Muting sends volume 0 but leaves the source's own volume alone, which is how unmuting gets
    // back to 0.6.
    s->SetMute(true);
    EXPECT_FLOAT_EQ(device.live[id].volume, 0.f);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(device.live[id].volume, 0.6f);
    // Volumes above 1 are clamped to 1.
    s->SetVolume(3.f);
    EXPECT_FLOAT_EQ(s->volume(), 1.f);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseGoesOn) {
    AudioSource* s = Source();
    s->SetClip(Clip("music", 1.f));
    s->Play();
    engine.Run(3, 0.1f);
    // A paused source reports that it is not playing, yet its voice stays on the device, marked as
    // paused. The next five steps add nothing to the 0.3 s, and two steps after UnPause bring it
    // to 0.5 s.
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device.live.begin()->second.paused);
    engine.Run(5, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    s->UnPause();
    engine.Run(2, 0.1f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-5f);
    EXPECT_TRUE(s->isPlaying());

    // Playing a playing source starts it over.
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButTheOnesThatIgnoreIt) {
    AudioSource* a = Source("a");
    AudioSource* b = Source("b");
    b->ignoreListenerPause = true;
    for (AudioSource* s : {a, b}) {
        s->SetClip(Clip("music", 5.f));
        s->Play();
    }
    engine.Step(0.1f);
    // Both listener settings reach the device without a step. During the five paused steps `a`
    // stays at 0.1 s while `b` goes on to 0.1 + 0.5 = 0.6 s.
    AudioListener::SetPause(true);
    AudioListener::SetVolume(0.3f);
    EXPECT_TRUE(device.listenerPaused);
    EXPECT_FLOAT_EQ(device.listenerVolume, 0.3f);
    engine.Run(5, 0.1f);
    EXPECT_NEAR(a->time(), 0.1f, 1e-6f);
    EXPECT_NEAR(b->time(), 0.6f, 1e-5f);
    AudioListener::SetPause(false);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenShownAndHidingStops) {
    GameObject* go = GameObject::Create("ambience");
    // The object is hidden first so that the source has its clip before it is first enabled;
    // showing the object then starts it without a call to Play.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Clip("wind", 2.f));
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device.live.empty());

    // With the flag off, showing the object starts nothing, and only an explicit Play does.
    s->playOnAwake = false;
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // a disabled source stays silent
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayAndClipAtPointCleanUp) {
    AudioSource* s = Source();
    s->SetClip(Clip("bell", 1.f));
    // After two steps (0.2 s) the delay is not over; the third step (0.3 s) passes 0.25 s and
    // starts the clip.
    s->PlayDelayed(0.25f);
    engine.Run(2, 0.1f);
    EXPECT_FALSE(s->isPlaying());
    engine.Step(0.1f);
    EXPECT_TRUE(s->isPlaying());

    // The sound gets a temporary object, found here by name, which goes away by itself once the
    // 0.2 s clip is over.
    AudioSource::PlayClipAtPoint(Clip("boom", 0.2f), {1, 2, 3}, 0.7f);
    GameObject* temp = GameObject::Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    EXPECT_FLOAT_EQ(device.started.back().volume, 0.7f);
    EXPECT_EQ(device.started.back().position, Vector3(1, 2, 3));
    // The Ref turns false when the object is destroyed, whereas `temp` must not be used after the
    // run.
    Ref<GameObject> ref(temp);
    engine.Run(4, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource* s = Source();
    s->SetClip(Clip("a", 1.f));
    s->Play();
    engine.Run(3, 0.1f);
    s->SetClip(Clip("b", 1.f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device.live.empty());
    // A time set while stopped is where the next Play begins: 0.5 s at 1000 Hz is sample 500.
    s->SetTime(0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(device.started.back().startTime, 0.5f);
    EXPECT_EQ(s->timeSamples(), 500);
}

}  // namespace
}  // namespace engine

// The SDL sound device: silent and quiet without a device, and fed by the engine's sources when
// there is one (SDL's dummy driver stands in for a sound card).

#include "engine/backends/desktop/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {

using namespace engine;

// Sets SDL's audio driver for one test.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old, had_ = true;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (had_)
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string previous_;
    bool had_ = false;
};

TEST(SdlAudioDeviceTest, WithoutADeviceThereIsOneLineAndSilence) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    desktop::SdlAudioDevice device;
    EXPECT_FALSE(device.Open());
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
    AudioVoice v;
    v.id = 1;
    device.Start(v);  // harmless when closed
    device.SetListener(0.5f, true);
    EXPECT_EQ(device.voiceCount(), 0);
}

TEST(SdlAudioDeviceTest, TheEnginesSourcesPlayAndStopOnTheDevice) {
    AudioDriver driver("dummy");
    desktop::SdlAudioDevice device;
    if (!device.Open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    Engine engine;
    AudioSystem::Of(&engine)->SetDevice(&device);
    auto clip = AudioClip::Create("tone", device.rate() * 10, 1, device.rate());
    GameObject* go = GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    engine.Step(1.f / 60.f);
    EXPECT_EQ(device.voiceCount(), 1);
    source->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(device.voiceCount(), 2);
    source->Stop();
    engine.Step(1.f / 60.f);
    EXPECT_EQ(device.voiceCount(), 0);
    AudioSystem::Of(&engine)->SetDevice(nullptr);
}

}  // namespace

// The desktop mixer: what one voice adds to the output by volume, pitch, loop, pause and the
// listener, measured on clips whose samples tell where they were read.

#include "engine/backends/desktop/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;
using desktop::AudioMixer;

// A mono clip whose sample i is (i + 1) / 100: the output tells which frame was read.
std::shared_ptr<AudioClip> Ramp(int frames, int rate) {
    // Counting from (i + 1) rather than i keeps frame 0 from being zero, so playing the first
    // frame can be told from silence.
    auto clip = AudioClip::Create("ramp", frames, 1, rate);
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        data[static_cast<size_t>(i)] = static_cast<float>(i + 1) / 100.f;
    clip->SetData(data, 0);
    return clip;
}

AudioVoice Voice(int id, std::shared_ptr<AudioClip> clip) {
    AudioVoice v;
    v.id = id;
    v.clip = std::move(clip);
    return v;
}

// Left channel of `frames` mixed frames.
std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
    // The buffer holds two interleaved channels and starts at 9, a value no test here expects, so
    // a sample that Mix leaves unwritten shows up even where silence is due.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 9.f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(i) * 2], out[static_cast<size_t>(i) * 2 + 1])
            << "mono plays on both sides";
        left.push_back(out[static_cast<size_t>(i) * 2]);
    }
    return left;
}

TEST(AudioMixerTest, PlaysAVoiceAtItsVolumeAndEndsItAtTheClipsEnd) {
    AudioMixer mixer(100);
    // Clip and output share the rate 100, so each output frame reads one clip frame: 0.01 x 0.5 =
    // 0.005 first. The two frames past the end of the clip must be silent, and the voice is then
    // dropped.
    AudioVoice v = Voice(1, Ramp(4, 100));
    v.volume = 0.5f;
    mixer.Start(v);
    const std::vector<float> out = MixLeft(mixer, 6);
    const std::vector<float> expected{0.005f, 0.01f, 0.015f, 0.02f, 0, 0};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(mixer.voiceCount(), 0);
}

struct RateCase {
    const char* name;
    int clipRate;
    int outputRate;
    float pitch;
    std::vector<float> expected;  // left channel of the first frames
};

class AudioMixerRateTest : public ::testing::TestWithParam<RateCase> {};

// The read position advances by clipRate / outputRate x pitch per output frame. At 50 / 100 the
// step is 0.5, so the second sample lies halfway between 0.01 and 0.02 and gives 0.015. The eight
// clip frames outlast each case.
TEST_P(AudioMixerRateTest, ResamplesByClipRateAndPitch) {
    const RateCase& c = GetParam();
    AudioMixer mixer(c.outputRate);
    AudioVoice v = Voice(1, Ramp(8, c.clipRate));
    v.pitch = c.pitch;
    mixer.Start(v);
    const std::vector<float> out = MixLeft(mixer, static_cast<int>(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << i;
}

// The lambda names each run after its case. Googletest requires these names to be unique and made
// of letters, digits or underscores, so they cannot hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioMixerRateTest,
    ::testing::Values(
        RateCase{"SameRate", 100, 100, 1, {0.01f, 0.02f, 0.03f}},
        RateCase{"PitchTwoSkips", 100, 100, 2, {0.01f, 0.03f, 0.05f}},
        RateCase{"HalfRateInterpolates", 50, 100, 1, {0.01f, 0.015f, 0.02f, 0.025f}},
        RateCase{"LowPitchInterpolates", 100, 100, 0.5f, {0.01f, 0.015f, 0.02f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AudioMixerTest, LoopingWrapsToTheStart) {
    AudioMixer mixer(100);
    AudioVoice v = Voice(1, Ramp(3, 100));
    v.loop = true;
    // At 100 frames per second, 0.01 seconds is frame 1, so the first sample is 0.02 and the third
    // wraps round to 0.01.
    v.startTime = 0.01f;  // one frame in
    mixer.Start(v);
    const std::vector<float> out = MixLeft(mixer, 5);
    const std::vector<float> expected{0.02f, 0.03f, 0.01f, 0.02f, 0.03f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    EXPECT_TRUE(mixer.Playing(1));
}

TEST(AudioMixerTest, PauseHoldsThePlaceAndTheListenerScalesAndPausesEverything) {
    AudioMixer mixer(100);
    mixer.Start(Voice(1, Ramp(8, 100)));
    MixLeft(mixer, 2);
    // The last argument pauses voice 1. Two frames have been played, so after the silence the next
    // sample has to be the third, 0.03.
    mixer.Update(1, 1, 1, true);
    EXPECT_EQ(MixLeft(mixer, 2), std::vector<float>(2, 0.f));
    mixer.Update(1, 1, 1, false);
    EXPECT_NEAR(MixLeft(mixer, 1)[0], 0.03f, 1e-6f);  // resumes where it stopped

    // The next frame is the fourth, 0.04, halved by the listener to 0.02. The paused listener then
    // consumes no frame, so 0.05 follows.
    mixer.SetListener(0.5f, false);
    EXPECT_NEAR(MixLeft(mixer, 1)[0], 0.02f, 1e-6f);
    mixer.SetListener(1, true);
    EXPECT_EQ(MixLeft(mixer, 1)[0], 0.f);
    mixer.SetListener(1, false);
    EXPECT_NEAR(MixLeft(mixer, 1)[0], 0.05f, 1e-6f);  // the listener's pause held it too
}

TEST(AudioMixerTest, VoicesAddUpAndClipAndStopRemovesOne) {
    AudioMixer mixer(100);
    auto loud = AudioClip::Create("loud", 4, 2, 100);
    // Four stereo frames need eight values. The test mixes three of them in total, so voice 1 is
    // still playing when the voices are counted at the end.
    loud->SetData(std::vector<float>(8, 0.8f), 0);
    mixer.Start(Voice(1, loud));
    mixer.Start(Voice(2, loud));
    std::vector<float> out(4);
    mixer.Mix(out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 1.f);  // 1.6 clipped
    mixer.Stop(2);
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.8f);
    mixer.Stop(99);  // unknown voices are ignored
    // A voice without a clip is not kept, so the count stays at 1.
    mixer.Start(Voice(3, nullptr));
    EXPECT_EQ(mixer.voiceCount(), 1);
}

}  // namespace

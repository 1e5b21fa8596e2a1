// The native short-sound player stand-in: a pool of streams over engine audio sources.
#include "platform/audio/native_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"

namespace platform {
namespace {

using engine::HeadlessBackend;
using engine::LogCapture;
using engine::LogType;

// A silent mono 16-bit WAV of `frames` frames at 8000 Hz.
std::vector<uint8_t> SilentWav(uint32_t frames) {
    // Builds the 44-byte header in file order, then the samples. For 4000 frames the data is 8000
    // bytes, the size field at the front holds 8036 and the whole file is 8044 bytes, which at
    // 8000 frames a second lasts 0.5 s.
    std::vector<uint8_t> out;
    // WAV numbers are little-endian, so the lowest byte goes out first: put(8000, 4) appends 40 1F
    // 00 00.
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Copies exactly four characters and leaves out the terminating zero, so the "fmt " tag needs
    // its trailing space.
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // This size leaves out the tag and the size field themselves: 4 bytes for WAVE, 24 for the
    // format chunk and 8 for the data chunk's header make 36, plus two bytes per frame.
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    // Bytes per second: 8000 frames of one 2-byte sample. It has to change together with the
    // sample rate, channel count or sample width.
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(frames * 2, 4);
    out.resize(out.size() + frames * 2, 0);
    return out;
}

// Gives each test a fresh engine with a headless backend and a temporary assets folder holding two
// silent clips. The clip lengths are multiples of the 0.25 s frame used below, so the tests can
// count frames exactly. No pool is made here, because some tests depend on the state before
// MakePool.
class NativeAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process and test: ctest runs tests in parallel processes.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("native_audio_" + std::to_string(getpid()) + "_" + test->name());
        std::filesystem::create_directories(dir_ / "sfx");
        Write("sfx/half.wav", SilentWav(4000));     // 0.5 s
        Write("sfx/quarter.wav", SilentWav(2000));  // 0.25 s
        engine::Resources::SetAssetsDir(dir_.string());
    }
    void TearDown() override {
        // The assets folder is set through a static call and not on this fixture's engine, so it
        // is reset before the folder it names is deleted.
        engine::Resources::SetAssetsDir(std::nullopt);
        std::error_code ec;
        // The overload taking an error code does not throw on a file system error, so a failed
        // clean-up cannot fail a test.
        std::filesystem::remove_all(dir_, ec);
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream f(dir_ / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    // The volume the backend hears for a stream's voice right now.
    std::vector<float> PlayingVolumes() const {
        // Voices are told apart by the name of the object they play on. A stream muted to volume 0
        // still appears here as 0, while a stopped one is absent, so an empty result means silence
        // by stopping.
        std::vector<float> v;
        for (const auto& s : backend.Playing()) {
            if (s.source == NativeAudio::kRootName) v.push_back(s.volume);
        }
        return v;
    }

    std::filesystem::path dir_;
    // The engine must be declared before the backend: members are initialised in this order, and
    // Install needs a finished engine.
    engine::Engine engine;
    HeadlessBackend& backend = HeadlessBackend::Install(engine);
};

// Without a pool, Load and Play return 0, the id that stands for failure, and log one warning
// each. SetVolume and Stop do nothing and add no warning, which is why the count is 2 after four
// calls.
TEST_F(NativeAudioTest, RefusesEverythingBeforeAPoolIsMade) {
    LogCapture log;
    EXPECT_EQ(NativeAudio::Load("sfx/half.wav"), 0);
    EXPECT_EQ(NativeAudio::Play(1, 1.f), 0);
    NativeAudio::SetVolume(1, 0.5f);  // harmless
    NativeAudio::Stop(1);
    EXPECT_FALSE(NativeAudio::HasPool());
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_TRUE(backend.sounds().empty());
}

// File ids count up from 1 in load order, and a refused load uses up no id: after three refusals
// the count is still 2. Play then gets the ids on either side of the valid range, 0 and 3.
TEST_F(NativeAudioTest, LoadsPackagedFilesInOrderAndRefusesMissingOrUnsafeOnes) {
    NativeAudio::MakePool(2);
    EXPECT_EQ(NativeAudio::Load("sfx/half.wav"), 1);
    EXPECT_EQ(NativeAudio::Load("sfx/quarter.wav"), 2);
    LogCapture log;
    EXPECT_EQ(NativeAudio::Load("sfx/missing.wav"), 0);
    EXPECT_EQ(NativeAudio::Load("../outside.wav"), 0);
    EXPECT_EQ(NativeAudio::Load((dir_ / "sfx/half.wav").string()), 0);  // absolute
    // A lower bound, so a refused load may log more than one line.
    EXPECT_GE(log.Count(LogType::Warning), 3);
    EXPECT_EQ(NativeAudio::fileCount(), 2);
    LogCapture unknown;
    EXPECT_EQ(NativeAudio::Play(0, 1.f), 0);
    EXPECT_EQ(NativeAudio::Play(3, 1.f), 0);
    EXPECT_EQ(unknown.Count(LogType::Warning), 2);
}

TEST_F(NativeAudioTest, PlaysAStreamThatTheBackendHearsAtItsVolume) {
    NativeAudio::MakePool(4);
    int file = NativeAudio::Load("sfx/half.wav");
    // After the file id come left volume, right volume, priority, repeat count and rate. Repeat 0
    // plays the clip once.
    int stream = NativeAudio::Play(file, 0.25f, -1, 1, 0, 1.f);
    ASSERT_GT(stream, 0);

    auto s = NativeAudio::GetStream(stream);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fileId, file);
    EXPECT_FLOAT_EQ(s->leftVolume, 0.25f);
    EXPECT_FLOAT_EQ(s->rightVolume, 0.25f);  // -1: same as the left
    EXPECT_TRUE(s->playing);
    EXPECT_TRUE(backend.PlayedAt("half", 0.25f));
    EXPECT_EQ(backend.LastPlayed("half")->source, NativeAudio::kRootName);

    NativeAudio::SetVolume(stream, 0.f);
    // Volume 0 mutes the voice without ending the stream, so it is still listed and can be turned
    // up again below.
    EXPECT_EQ(PlayingVolumes(), std::vector<float>{0.f});
    NativeAudio::SetVolume(stream, 0.4f);
    EXPECT_FLOAT_EQ(NativeAudio::GetStream(stream)->leftVolume, 0.4f);
    EXPECT_EQ(PlayingVolumes(), std::vector<float>{0.4f});

    NativeAudio::Stop(stream);
    EXPECT_FALSE(NativeAudio::IsPlaying(stream));
    EXPECT_TRUE(PlayingVolumes().empty());
}

// Volumes are held to 0..1 and rates to 0.5..2, and a right volume of -1 copies the left one after
// clamping. In the second case left 1.5 becomes 1, right follows to 1 and rate 3 becomes 2. The
// backend voice has a single volume, so it gets the larger channel: 0.2 and 0.6 play at 0.6.
TEST_F(NativeAudioTest, ClampsVolumesAndRatesAndPlaysAtTheLouderChannel) {
    struct Case {
        float left, right, rate;
        float wantLeft, wantRight, wantVoice, wantRate;
    };
    const Case cases[] = {
        {0.2f, 0.6f, 1.f, 0.2f, 0.6f, 0.6f, 1.f},
        {1.5f, -1.f, 3.f, 1.f, 1.f, 1.f, 2.f},
        {-0.5f, 0.f, 0.1f, 0.f, 0.f, 0.f, 0.5f},
        {0.3f, -1.f, 1.25f, 0.3f, 0.3f, 0.3f, 1.25f},
    };
    // Eight slots for four cases: no frame is stepped, so the earlier streams still hold theirs,
    // and none has to be given away.
    NativeAudio::MakePool(8);
    int file = NativeAudio::Load("sfx/half.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " " << c.rate);
        // Drops the sounds recorded for the previous case, so that exactly one is expected after
        // each Play.
        backend.ClearRecords();
        int stream = NativeAudio::Play(file, c.left, c.right, 1, 0, c.rate);
        auto s = NativeAudio::GetStream(stream);
        ASSERT_TRUE(s);
        EXPECT_FLOAT_EQ(s->leftVolume, c.wantLeft);
        EXPECT_FLOAT_EQ(s->rightVolume, c.wantRight);
        EXPECT_FLOAT_EQ(s->rate, c.wantRate);
        ASSERT_EQ(backend.sounds().size(), 1u);
        EXPECT_FLOAT_EQ(backend.sounds().back().volume, c.wantVoice);
        EXPECT_FLOAT_EQ(backend.sounds().back().pitch, c.wantRate);
    }
}

// A stream lasts clip length times (repeat + 1) divided by rate. With repeat 2 at rate 1 that is
// 0.5 * 3 = 1.5 s, or six frames: still playing after five, ended by the sixth.
TEST_F(NativeAudioTest, StreamsEndAfterTheirRepeatsAtTheirRate) {
    struct Case {
        int repeat;
        float rate;
        int framesPlaying;  // of 0.25 s each
    };
    const Case cases[] = {
        {0, 1.f, 1},  // 0.5 s: stopped in the second frame
        {2, 1.f, 5},  // three times: 1.5 s
        {1, 2.f, 1},  // twice at double rate: 0.5 s
    };
    NativeAudio::MakePool(1);
    int file = NativeAudio::Load("sfx/half.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeat " << c.repeat << " rate " << c.rate);
        int stream = NativeAudio::Play(file, 1.f, -1, 1, c.repeat, c.rate);
        for (int i = 0; i < c.framesPlaying; ++i) {
            engine.Step(0.25f);
            EXPECT_TRUE(NativeAudio::IsPlaying(stream)) << "frame " << i + 1;
        }
        engine.Step(0.25f);
        EXPECT_FALSE(NativeAudio::IsPlaying(stream));
    }
}

TEST_F(NativeAudioTest, EndlessRepeatPlaysUntilStopped) {
    NativeAudio::MakePool(1);
    int stream = NativeAudio::Play(NativeAudio::Load("sfx/quarter.wav"), 1.f, -1, 1, -1, 1.f);
    // 40 frames of 0.25 s are 10 s, forty times the length of the clip.
    engine.Run(40, 0.25f);
    EXPECT_TRUE(NativeAudio::IsPlaying(stream));
    NativeAudio::Stop(stream);
    EXPECT_FALSE(NativeAudio::IsPlaying(stream));
}

// One repeat of the 0.5 s clip takes 1 s, or four frames. The ten paused frames add up to 2.5 s
// and would end the stream if they counted. After the pause it still plays for three frames and
// ends in the fourth.
TEST_F(NativeAudioTest, CountedRepeatsHoldWhileTheListenerIsPaused) {
    NativeAudio::MakePool(1);
    int stream = NativeAudio::Play(NativeAudio::Load("sfx/half.wav"), 1.f, -1, 1, 1, 1.f);
    engine::AudioListener::SetPause(true);
    engine.Run(10, 0.25f);
    engine::AudioListener::SetPause(false);
    engine.Run(3, 0.25f);
    EXPECT_TRUE(NativeAudio::IsPlaying(stream));
    engine.Step(0.25f);
    EXPECT_FALSE(NativeAudio::IsPlaying(stream));
}

// When the pool is full, a new stream takes the slot of the lowest-priority one, provided its own
// priority is at least as high. Here the streams have priorities 1 and 5: a newcomer with 0 is
// refused, and one with 1 replaces the stream with 1.
TEST_F(NativeAudioTest, AFullPoolGivesTheLowestPriorityStreamAway) {
    NativeAudio::MakePool(2);
    int file = NativeAudio::Load("sfx/half.wav");
    int low = NativeAudio::Play(file, 1.f, -1, 1, -1, 1.f);
    int high = NativeAudio::Play(file, 1.f, -1, 5, -1, 1.f);

    EXPECT_EQ(NativeAudio::Play(file, 1.f, -1, 0, 0, 1.f), 0);  // lower than every stream
    EXPECT_TRUE(NativeAudio::IsPlaying(low));

    int equal = NativeAudio::Play(file, 0.7f, -1, 1, 0, 1.f);  // takes the older equal
    ASSERT_GT(equal, 0);
    EXPECT_FALSE(NativeAudio::GetStream(low));
    EXPECT_TRUE(NativeAudio::IsPlaying(high));
    EXPECT_TRUE(NativeAudio::IsPlaying(equal));

    // The lost stream's id no longer reaches the stream that took its place.
    NativeAudio::SetVolume(low, 0.f);
    // Ids belong to a stream, not to a slot, so calls with a stale id must do nothing. Otherwise
    // this would stop the newer sound in the same slot.
    NativeAudio::Stop(low);
    EXPECT_FLOAT_EQ(NativeAudio::GetStream(equal)->leftVolume, 0.7f);
    EXPECT_TRUE(NativeAudio::IsPlaying(equal));
    EXPECT_EQ(NativeAudio::PlayingStreams().size(), 2u);
}

TEST_F(NativeAudioTest, AnEndedStreamsSlotIsReusedAndItsIdGoesDead) {
    NativeAudio::MakePool(1);
    int file = NativeAudio::Load("sfx/quarter.wav");
    int first = NativeAudio::Play(file, 1.f);
    // Two frames are 0.5 s, past the end of the 0.25 s clip, so the single slot is free without a
    // Stop.
    engine.Run(2, 0.25f);
    EXPECT_FALSE(NativeAudio::IsPlaying(first));
    int second = NativeAudio::Play(file, 0.5f);
    EXPECT_NE(second, first);
    NativeAudio::Stop(first);
    EXPECT_TRUE(NativeAudio::IsPlaying(second));
}

TEST_F(NativeAudioTest, ANewPoolStopsTheOldStreamsAndForgetsTheFiles) {
    NativeAudio::MakePool(2);
    int stream = NativeAudio::Play(NativeAudio::Load("sfx/half.wav"), 1.f, -1, 1, -1, 1.f);
    NativeAudio::MakePool(3);
    EXPECT_FALSE(NativeAudio::IsPlaying(stream));
    EXPECT_EQ(NativeAudio::poolSize(), 3);
    EXPECT_EQ(NativeAudio::fileCount(), 0);
    engine.Step(0.25f);  // the old hidden object goes away at the end of the frame
    EXPECT_TRUE(backend.Playing().empty());
    // Numbering starts again at 1, so file ids from the earlier pool must not be kept across
    // MakePool.
    EXPECT_EQ(NativeAudio::Load("sfx/quarter.wav"), 1);
}

// The pool's object outlives a scene change, and if something destroys it, the next Play creates
// it again. The file id from before the destruction still works, so loaded files do not depend on
// that object.
TEST_F(NativeAudioTest, SurvivesSceneLoadsAndRemakesItsObjectWhenDestroyed) {
    engine.RegisterScene("Other", [] {});
    NativeAudio::MakePool(1);
    int file = NativeAudio::Load("sfx/quarter.wav");
    engine.LoadSceneNow("Other");
    EXPECT_GT(NativeAudio::Play(file, 1.f), 0);

    engine::Object::Destroy(engine::GameObject::Find(NativeAudio::kRootName));
    // Destroy takes effect at the end of a frame, so a step is needed before Find can return null.
    engine.Step(0.25f);
    ASSERT_EQ(engine::GameObject::Find(NativeAudio::kRootName), nullptr);
    int again = NativeAudio::Play(file, 1.f);
    EXPECT_TRUE(NativeAudio::IsPlaying(again));
    EXPECT_NE(engine::GameObject::Find(NativeAudio::kRootName), nullptr);
}

}  // namespace
}  // namespace platform

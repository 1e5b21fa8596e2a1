// Decoding WAV and Ogg Vorbis into clips, and refusing what is damaged.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/app/resources.h"
#include "engine/core/log.h"

namespace engine {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Encodes samples in [-1, 1] the way each WAV sample format stores them.
void PutSample(std::vector<uint8_t>& out, float s, int format, int bits) {
    if (format == 3 && bits == 32) {
        uint32_t u;
        std::memcpy(&u, &s, 4);
        Put32(out, u);
    } else if (format == 3 && bits == 64) {
        double d = s;
        uint8_t b[8];
        std::memcpy(b, &d, 8);
        out.insert(out.end(), b, b + 8);
    } else if (bits == 8) {
        out.push_back(static_cast<uint8_t>(std::lround(s * 127.f) + 128));
    } else if (bits == 16) {
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.f))));
    } else if (bits == 24) {
        int32_t v = static_cast<int32_t>(std::lround(s * 8388607.f));
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v >> 16));
    } else {
        Put32(out, static_cast<uint32_t>(static_cast<int32_t>(std::lround(s * 2147483520.0))));
    }
}

struct WavSpec {
    int format = 1;  // 1 PCM, 3 float, 0xFFFE extensible (PCM inside)
    int bits = 16;
    int channels = 1;
    int rate = 8000;
    int frames = 800;
    bool oddChunkFirst = false;  // an odd-sized chunk before the data, padded
};

float Ramp(int i) {
    return -1.f + 2.f * static_cast<float>(i % 100) / 99.f;
}

std::vector<uint8_t> MakeWav(const WavSpec& w) {
    std::vector<uint8_t> data;
    const int storedFormat = w.format == 0xFFFE ? 1 : w.format;
    for (int i = 0; i < w.frames * w.channels; ++i)
        PutSample(data, Ramp(i), storedFormat, w.bits);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // patched below
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    const bool ext = w.format == 0xFFFE;
    Put32(out, ext ? 40 : 16);
    Put16(out, w.format);
    Put16(out, w.channels);
    Put32(out, w.rate);
    Put32(out, w.rate * w.channels * w.bits / 8);
    Put16(out, w.channels * w.bits / 8);
    Put16(out, w.bits);
    if (ext) {
        Put16(out, 22);
        Put16(out, w.bits);
        Put32(out, 0);
        Put16(out, 1);  // sub-format GUID starts with the real format
        out.insert(out.end(), 14, 0);
    }
    if (w.oddChunkFirst) {
        PutTag(out, "LIST");
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // three bytes and the pad
    }
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

struct WavCase {
    const char* name;
    WavSpec spec;
    float tolerance;
};

class WavDecodeTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecodeTest, DecodesToTheRightShapeAndSamples) {
    const WavCase& c = GetParam();
    auto clip = AudioClip::FromWav(MakeWav(c.spec), "ramp");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "ramp");
    EXPECT_EQ(clip->samples(), c.spec.frames);
    EXPECT_EQ(clip->channels(), c.spec.channels);
    EXPECT_EQ(clip->frequency(), c.spec.rate);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.spec.frames) / c.spec.rate);
    ASSERT_EQ(clip->data().size(), static_cast<size_t>(c.spec.frames * c.spec.channels));
    for (size_t i = 0; i < clip->data().size(); i += 37) {
        EXPECT_NEAR(clip->data()[i], Ramp(static_cast<int>(i)), c.tolerance) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecodeTest,
    ::testing::Values(WavCase{"Pcm8", {1, 8, 1, 8000, 800}, 1.f / 100},
                      WavCase{"Pcm16", {1, 16, 1, 22050, 2205}, 1e-4f},
                      WavCase{"Pcm16Stereo", {1, 16, 2, 44100, 441}, 1e-4f},
                      WavCase{"Pcm24", {1, 24, 1, 48000, 480}, 1e-6f},
                      WavCase{"Pcm32", {1, 32, 2, 48000, 480}, 1e-6f},
                      WavCase{"Float32", {3, 32, 1, 44100, 441}, 0.f},
                      WavCase{"Float64", {3, 64, 1, 44100, 441}, 1e-7f},
                      WavCase{"Extensible", {0xFFFE, 16, 2, 32000, 320}, 1e-4f},
                      WavCase{"PaddedChunkBeforeData", {1, 16, 1, 8000, 80, true}, 1e-4f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WavDamageTest, DamagedFilesWarnAndAnswerNull) {
    auto good = MakeWav({});
    auto withFormat = [&](int format, int bits, int channels) {
        return MakeWav({format, bits, channels, 8000, 10});
    };
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);  // RIFF + fmt only
    std::vector<uint8_t> noFormat = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    auto badChunk = good;
    badChunk[16] = 0xFF;  // the format chunk claims more than the file holds
    badChunk[17] = 0xFF;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "not a WAV file"},
        {"text", {'R', 'I', 'F', 'X', 1, 2, 3, 4, 5, 6, 7, 8}, "not a WAV file"},
        {"no format", noFormat, "without a format chunk"},
        {"no data", noData, "without sample data"},
        {"damaged format", badChunk, "damaged WAV format chunk"},
        {"adpcm", withFormat(2, 4, 1), "encoding 2 is not supported"},
        {"12-bit", withFormat(1, 12, 1), "12-bit samples"},
        {"no channels", withFormat(1, 16, 0), "0 channels"},
        {"too many channels", withFormat(1, 16, 9), "9 channels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromWav(c.bytes, "bad"));
        EXPECT_TRUE(log.Contains(LogType::Warning, c.logged));
        EXPECT_TRUE(log.Contains(LogType::Warning, "AudioClip 'bad'"));
    }
}

TEST(WavDamageTest, ATruncatedFileKeepsItsWholeFrames) {
    auto wav = MakeWav({1, 16, 2, 8000, 100});
    wav.resize(wav.size() - 7);  // cuts into the last two frames
    auto clip = AudioClip::FromWav(wav, "cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 98);
}

std::vector<uint8_t> ReadFixture(const char* name) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/audio/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OggDecodeTest, FixturesDecodeToTheirLength) {
    struct Case {
        const char* file;
        int channels;
        int rate;
        int frames;
    };
    for (const Case& c : {Case{"tone_mono_22050.ogg", 1, 22050, 11025},
                          Case{"tone_stereo_44100.ogg", 2, 44100, 11025}}) {
        SCOPED_TRACE(c.file);
        auto bytes = ReadFixture(c.file);
        ASSERT_FALSE(bytes.empty());
        auto clip = AudioClip::FromOggVorbis(bytes, "tone");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / c.rate, 1e-6f);
        float peak = 0;
        for (float s : clip->data())
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f);  // the tone is there, not silence
        EXPECT_LE(peak, 1.f);

        // Sniffing the header finds the format too.
        auto sniffed = AudioClip::Decode(bytes, "tone");
        ASSERT_TRUE(sniffed);
        EXPECT_EQ(sniffed->samples(), c.frames);
    }
}

TEST(OggDecodeTest, DamagedStreamsWarnAndNeverCrash) {
    auto bytes = ReadFixture("tone_mono_22050.ogg");
    ASSERT_GT(bytes.size(), 200u);
    {
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromOggVorbis(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 1}, "x"));
        EXPECT_TRUE(log.Contains(LogType::Warning, "could not be read"));
    }
    {
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromOggVorbis(std::vector<uint8_t>(100, 7), "x"));
        EXPECT_TRUE(log.Contains(LogType::Warning, "not an Ogg Vorbis file"));
    }
    // Cut short or scribbled over: either a shorter clip or a warning, never a crash.
    auto cut = bytes;
    cut.resize(bytes.size() / 2);
    auto partial = AudioClip::FromOggVorbis(cut, "cut");
    if (partial) {
        EXPECT_LT(partial->samples(), 11025);
    }
    auto scribbled = bytes;
    for (size_t i = 120; i < scribbled.size(); i += 13)
        scribbled[i] ^= 0x5A;
    LogCapture quiet;
    auto damaged = AudioClip::FromOggVorbis(scribbled, "scribbled");
    if (damaged) {
        for (float s : damaged->data())
            ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.f);
    }
}

TEST(AudioClipTest, UnsupportedFormatsAndMissingAssetsWarn) {
    LogCapture log;
    std::vector<uint8_t> mp3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(AudioClip::Decode(mp3, "song", AudioType::MPEG));
    EXPECT_TRUE(log.Contains(LogType::Warning, "MPEG and AIFF sound is not supported"));
    EXPECT_FALSE(AudioClip::Decode(mp3, "song"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "not recognised"));

    Resources::SetAssetsDir(std::string(TEST_DATA_DIR));
    auto clip = AudioClip::Load("audio/tone_mono_22050");
    EXPECT_TRUE(clip);
    if (clip) {
        EXPECT_EQ(clip->name(), "tone_mono_22050");
    }
    EXPECT_FALSE(AudioClip::Load("audio/missing"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "no sound at 'audio/missing'"));
    Resources::SetAssetsDir(std::nullopt);
}

TEST(AudioClipTest, DataInAndOutWrapsRound) {
    EXPECT_FALSE(AudioClip::Create("huge", 1 << 30, 2, 48000));
    auto clip = AudioClip::Create("made", 4, 2, 1000);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.004f);
    EXPECT_TRUE(clip->SetData({0.1f, 0.2f, 0.3f, 0.4f, 2.f, -2.f}, 3));  // wraps to frame 0
    std::vector<float> out(8);
    EXPECT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(out, (std::vector<float>{0.3f, 0.4f, 1.f, -1.f, 0.f, 0.f, 0.1f, 0.2f}));
}

}  // namespace
}  // namespace engine

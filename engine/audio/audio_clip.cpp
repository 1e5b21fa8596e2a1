/*
 * Builds clips of interleaved float samples from WAV or Ogg Vorbis bytes and copies samples in and
 * out of them. Load reads an asset and passes it to Decode, which picks FromWav or FromOggVorbis
 * by the given type or by the leading bytes. Each decoder checks channels, rate and length against
 * shared limits, creates the clip and then fills data_ directly. Failures to make a clip log a
 * warning and return null.
 */
#include "engine/audio/audio_clip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/app/resources.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Create and both decoders test against these limits, so a change here affects them all.
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;

// Builds the value from little-endian bytes, so p needs no alignment. The top byte is widened
// first because it would not fit a signed int after the shift when it is 0x80 or more.
uint32_t ReadU32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The product is taken in 64 bits, since a large frame count times 8 channels can overflow an int.
// Zero frames pass, so an empty clip is allowed.
bool ShapeOk(int frames, int channels, int frequency) {
    return frames >= 0 && channels >= 1 && channels <= kMaxChannels && frequency >= 1 &&
           frequency <= kMaxFrequency &&
           static_cast<int64_t>(frames) * channels <= AudioClip::kMaxSampleValues;
}

std::shared_ptr<AudioClip> Fail(const std::string& name, const std::string& why) {
    Debug::LogWarning("AudioClip '" + name + "': " + why);
    return nullptr;
}

// Converts one stored sample; the caller must guarantee bits / 8 readable bytes at p. Integer
// samples are divided by half their range, so at 16 bits -32768 gives -1 and 32767 gives just
// under 1. NaN and infinity become silence.
float Sample(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            // Copied bytewise because p may not be aligned for a float.
            float f;
            std::memcpy(&f, p, 4);
            return std::isfinite(f) ? f : 0.f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return std::isfinite(d) ? static_cast<float>(d) : 0.f;
    }
    switch (bits) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<int16_t>(ReadU16(p)) / 32768.f;
        case 24: {
            // The three bytes fill the top of a 32-bit integer, so the shift back by 8 carries the
            // sign along. Bytes 00 00 80 give -8388608 after the shift, and so -1.
            int32_t v = (p[0] << 8) | (p[1] << 16) | (static_cast<int32_t>(p[2]) << 24);
            return static_cast<float>(v >> 8) / 8388608.f;
        }
        case 32:
            return static_cast<float>(static_cast<int32_t>(ReadU32(p)) / 2147483648.0);
    }
    return 0.f;
}

}  // namespace

// Clamps bad arguments instead of failing. Members are initialised in declaration order, so
// samples_ and channels_ must be declared before data_, whose size is read from them.
AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : Object(std::move(name)),
      samples_(std::max(0, lengthSamples)),
      channels_(std::max(1, channels)),
      frequency_(std::max(1, frequency)),
      data_(static_cast<size_t>(samples_) * channels_, 0.f) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    // Checked here because the constructor would quietly turn 0 channels into 1.
    if (!ShapeOk(lengthSamples, channels, frequency)) {
        return Fail(name, "cannot make a clip of " + std::to_string(lengthSamples) + " samples, " +
                              std::to_string(channels) + " channels at " +
                              std::to_string(frequency) + " Hz");
    }
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> d, std::string name) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
        std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
        return Fail(name, "not a WAV file");
    }
    bool haveFormat = false;
    int format = 0, channels = 0, frequency = 0, bits = 0, blockAlign = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t pos = 12;
    // Each chunk starts with a four-byte id and a four-byte size, so fewer than 8 remaining bytes
    // end the walk. The walk also stops at the first "data" chunk, so the format chunk has to come
    // before it.
    while (pos + 8 <= d.size()) {
        const uint8_t* chunk = d.data() + pos;
        size_t size = ReadU32(chunk + 4);
        size_t body = pos + 8;
        size_t available = d.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return Fail(name, "damaged WAV format chunk");
            const uint8_t* f = d.data() + body;
            format = ReadU16(f);
            channels = ReadU16(f + 2);
            // Capped so the cast cannot give a negative rate; a capped value is then refused by
            // the kMaxFrequency test.
            frequency = static_cast<int>(std::min<uint32_t>(ReadU32(f + 4), INT32_MAX));
            blockAlign = ReadU16(f + 12);
            bits = ReadU16(f + 14);
            if (format == 0xFFFE) {  // extensible: the real format leads the sub-format GUID
                if (size < 40) return Fail(name, "damaged WAV extensible format chunk");
                format = ReadU16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = d.data() + body;
            sampleBytes = std::min(size, available);  // a truncated file keeps what it has
            break;
        }
        if (size > available) break;
        // A chunk of 5 bytes moves pos by 8 + 6 = 14.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail(name, "WAV file without a format chunk");
    if (!samples) return Fail(name, "WAV file without sample data");
    const bool isFloat = format == 3;
    if (format != 1 && !isFloat) {
        return Fail(name, "WAV encoding " + std::to_string(format) + " is not supported");
    }
    const bool bitsOk = isFloat ? (bits == 32 || bits == 64)
                                : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return Fail(name, "WAV with " + std::to_string(bits) + "-bit samples");
    const int bytesPerSample = bits / 8;
    if (channels < 1 || channels > kMaxChannels || frequency < 1 || frequency > kMaxFrequency) {
        return Fail(name, "WAV with " + std::to_string(channels) + " channels at " +
                              std::to_string(frequency) + " Hz");
    }
    // The stride follows from the sample width and channel count, 4 bytes for 16-bit stereo. A
    // stated value of 0 therefore never reaches the division below.
    if (blockAlign != bytesPerSample * channels) blockAlign = bytesPerSample * channels;
    // Counts whole frames only: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are
    // dropped.
    const size_t frames = sampleBytes / static_cast<size_t>(blockAlign);
    if (frames * channels > static_cast<size_t>(kMaxSampleValues)) {
        return Fail(name, "WAV file is too long");
    }

    auto clip =
        std::make_shared<AudioClip>(std::move(name), static_cast<int>(frames), channels, frequency);
    for (size_t i = 0; i < frames * channels; ++i) {
        clip->data_[i] = Sample(samples + i * bytesPerSample, bits, isFloat);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromOggVorbis(std::span<const uint8_t> d, std::string name) {
    // The size limit is there because stb_vorbis takes the length as an int.
    if (d.size() < 4 || std::memcmp(d.data(), "OggS", 4) != 0 || d.size() > INT32_MAX) {
        return Fail(name, "not an Ogg Vorbis file");
    }
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(d.data(), static_cast<int>(d.size()), &error, nullptr);
    if (!v)
        return Fail(
            name, "the Ogg Vorbis stream could not be read (error " + std::to_string(error) + ")");
    stb_vorbis_info info = stb_vorbis_get_info(v);
    const unsigned total = stb_vorbis_stream_length_in_samples(v);
    // Both numbers are unsigned and are capped before the casts, which could otherwise make them
    // negative. This tests the stated length; the loop below counts what is really decoded.
    if (!ShapeOk(static_cast<int>(std::min<unsigned>(total, INT32_MAX)), info.channels,
                 static_cast<int>(std::min<unsigned>(info.sample_rate, INT32_MAX)))) {
        stb_vorbis_close(v);
        return Fail(name, "Ogg Vorbis stream of an unsupported shape");
    }
    const int channels = info.channels;
    std::vector<float> out;
    // The stated length comes from the file: reserve only a bounded guess.
    out.reserve(std::min<size_t>(total, 1u << 20) * channels);
    std::vector<float> buffer(4096 * static_cast<size_t>(channels));
    for (;;) {
        // The size passed in counts floats over all channels, while the result counts frames,
        // hence the multiplication by channels when copying. Zero means the stream has ended.
        int got = stb_vorbis_get_samples_float_interleaved(v, channels, buffer.data(),
                                                           static_cast<int>(buffer.size()));
        if (got <= 0) break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<size_t>(got) * channels);
        // Tested after each block, so decoding stops at most one block past the limit. The decoder
        // must be closed before this return as well, since nothing else releases it.
        if (out.size() > static_cast<size_t>(kMaxSampleValues)) {
            stb_vorbis_close(v);
            return Fail(name, "Ogg Vorbis stream is too long");
        }
    }
    stb_vorbis_close(v);
    if (out.empty()) return Fail(name, "the Ogg Vorbis stream holds no sound");
    const int frames = static_cast<int>(out.size() / channels);
    auto clip = std::make_shared<AudioClip>(std::move(name), frames, channels,
                                            static_cast<int>(info.sample_rate));
    // Lossy decoding can overshoot the range from -1 to 1. Finiteness is tested first because
    // std::clamp does not catch NaN.
    for (float& s : out)
        s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    out.resize(static_cast<size_t>(frames) * channels);
    clip->data_ = std::move(out);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> d, std::string name,
                                             AudioType type) {
    // An explicit type skips this detection, so WAV bytes passed as OGGVORBIS fail the signature
    // test in FromOggVorbis.
    if (type == AudioType::UNKNOWN) {
        if (d.size() >= 4 && std::memcmp(d.data(), "RIFF", 4) == 0) type = AudioType::WAV;
        if (d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0) type = AudioType::OGGVORBIS;
    }
    switch (type) {
        case AudioType::WAV:
            return FromWav(d, std::move(name));
        case AudioType::OGGVORBIS:
            return FromOggVorbis(d, std::move(name));
        case AudioType::UNKNOWN:
            return Fail(name, "the sound format is not recognised");
        default:
            return Fail(name, "MPEG and AIFF sound is not supported; use WAV or Ogg Vorbis");
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view assetPath, AudioType type) {
    auto bytes = Resources::LoadBytes(assetPath);
    // The clip is named after the file without folder or extension: "sfx/hit.wav" gives "hit".
    std::string name = std::filesystem::path(std::string(assetPath)).stem().string();
    if (!bytes) {
        Debug::LogWarning("AudioClip: no sound at '" + std::string(assetPath) + "'");
        return nullptr;
    }
    return Decode(*bytes, std::move(name), type);
}

// Fills the whole of out, wrapping round at the end of the clip. The offset counts frames: with 4
// stereo frames, offset 5 becomes frame 1 and copying starts at data_[2]. The test for empty data
// must come first, since samples_ would then be 0 and the modulo would divide by zero.
bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
    if (data_.empty() || offsetSamples < 0) return false;
    const size_t start = (static_cast<size_t>(offsetSamples) % samples_) * channels_;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = data_[(start + i) % data_.size()];
    return true;
}

// Wraps as GetData does, so when the input is longer than the clip, later values overwrite earlier
// ones. Stored values are kept within -1 to 1, and non-finite ones become 0.
bool AudioClip::SetData(const std::vector<float>& in, int offsetSamples) {
    if (data_.empty() || offsetSamples < 0) return false;
    const size_t start = (static_cast<size_t>(offsetSamples) % samples_) * channels_;
    for (size_t i = 0; i < in.size(); ++i) {
        float s = std::isfinite(in[i]) ? std::clamp(in[i], -1.f, 1.f) : 0.f;
        data_[(start + i) % data_.size()] = s;
    }
    return true;
}

}  // namespace engine

#pragma once
// Decoded sound: interleaved float samples in [-1, 1], with the channel count and rate. A clip
// is an asset shared by the sources that play it (std::shared_ptr).
//
// Decoders read WAV (PCM 8, 16, 24, 32 bit and 32/64-bit float) and Ogg Vorbis. Data from files
// is outside data: anything malformed is logged as a warning and answers null.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

enum class AudioType { UNKNOWN, WAV, OGGVORBIS, MPEG, AIFF };

class AudioClip : public Object {
public:
    // Most samples (frames x channels) we decode: 10 minutes of 48 kHz stereo. Outside data
    // must not make us allocate without bound.
    static constexpr int64_t kMaxSampleValues = 48000LL * 600 * 2;

    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

    // A silent clip to fill with SetData; null (with a warning) for impossible sizes.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> data, std::string name);
    static std::shared_ptr<AudioClip> FromOggVorbis(std::span<const uint8_t> data,
                                                    std::string name);
    // By type, or by the data's own header when the type is UNKNOWN.
    static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> data, std::string name,
                                             AudioType type = AudioType::UNKNOWN);
    // From the assets folder (Resources); the clip is named after the file, without extension.
    static std::shared_ptr<AudioClip> Load(std::string_view assetPath,
                                           AudioType type = AudioType::UNKNOWN);

    int samples() const { return samples_; }  // frames: samples per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0; }

    const std::vector<float>& data() const { return data_; }
    // Copies out interleaved samples starting at frame `offsetSamples`, as many as fit in
    // `out` (wrapping round to the start, as looping playback reads).
    bool GetData(std::vector<float>& out, int offsetSamples) const;
    // Writes interleaved samples from frame `offsetSamples` on, wrapping round.
    bool SetData(const std::vector<float>& in, int offsetSamples);

private:
    int samples_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
};

}  // namespace engine

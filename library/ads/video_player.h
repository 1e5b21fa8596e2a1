#pragma once
// The video player the house advertisements point at a cached file. There is no decoder on this
// machine: the player only keeps its address and reports itself prepared a frame after Play()
// once the file at `url` exists, which is all the callers wait for.

#include <string>

#include "engine/core/core.h"

namespace tarnwick {

class VideoPlayer : public engine::Behaviour {
public:
    std::string url;
    float playbackSpeed = 1;

    void Play();
    void Stop();
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return prepared_ && playing_; }

    void Update() override;

private:
    bool playing_ = false;
    bool prepared_ = false;
    std::string preparedUrl_;
};

}  // namespace tarnwick

/*
 * Ties the prepared state to an address: Play makes the request and Update looks for the file
 * until it exists.
 */
#include "library/ads/video_player.h"

#include <filesystem>
#include <system_error>

namespace tarnwick {

void VideoPlayer::Play() {
    playing_ = true;
    // Repeating Play with an unchanged `url` keeps the prepared state.
    if (preparedUrl_ != url) prepared_ = false;
}

void VideoPlayer::Stop() {
    playing_ = false;
    prepared_ = false;
    preparedUrl_.clear();
}

void VideoPlayer::Update() {
    if (!playing_ || prepared_ || url.empty()) return;
    std::error_code ec;
    if (std::filesystem::is_regular_file(url, ec)) {
        prepared_ = true;
        preparedUrl_ = url;
    }
}

}  // namespace tarnwick

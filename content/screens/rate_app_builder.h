#pragma once
// The rate-app screen of the overlay: a dim backdrop, the box of five stars with "Not now" and
// "Submit", and the e-mail question with Yes and No. Built hidden.

#include "engine/core/game_object.h"

namespace tarnwick {
class RateAppScreen;
}

namespace content {

inline constexpr const char* kRateAppScreenName = "RateAppScreen";
inline constexpr const char* kRateAppBoxName = "RateAppBox";
inline constexpr const char* kSendEmailBoxName = "SendEmailBox";
inline constexpr const char* kRateAppTitle = "Enjoying the game?";
inline constexpr const char* kRateAppMessage = "Tap a star to rate it.";
inline constexpr const char* kSendEmailMessage =
    "Sorry to hear that!\nWould you tell us by e-mail\nwhat you didn't like?";
inline constexpr const char* kSupportMailAddress = "support@tarnwick.example";

tarnwick::RateAppScreen* BuildRateAppScreen(engine::Transform* parent);

}  // namespace content

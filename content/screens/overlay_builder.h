#pragma once
// The library's overlay canvas (CommonUI) with its logo, message boxes, blind and the helper rect
// of the position conversions, built from code and assets/.

#include "engine/core/game_object.h"

namespace tarnwick {
class CommonUI;
}

namespace content {

// Object names inside the overlay.
inline constexpr const char* kOverlayName = "CommonUI";
inline constexpr const char* kLogoScreenName = "LogoScreen";
inline constexpr const char* kCautionScreenName = "CautionScreen";
inline constexpr const char* kInternetCautionScreenName = "InternetCautionScreen";
inline constexpr const char* kExitScreenName = "ExitScreen";
inline constexpr const char* kBlindName = "Blind";
inline constexpr const char* kLogoSprite = "sprites/logo.png";
// The no-connection box's own message; its head and body stay hidden.
inline constexpr const char* kNoConnectionMessage =
    "No internet connection.\nPlease check your network and try again.";

// Builds the overlay under `parent` (which should be inactive, so that nothing wakes before the
// whole root exists). The overlay's fields are set; the boxes start hidden and are preloaded.
tarnwick::CommonUI* BuildOverlay(engine::GameObject& parent);

}  // namespace content

#pragma once
// The offer popup of the win screen and the spin-the-wheel popup, built by code, hidden.

#include <string>

#include "engine/core/core.h"
#include "game/popups/reward_popup.h"
#include "game/popups/roulette_popup.h"

namespace content {

// Sections of the wheel picture start every 72 degrees.
inline constexpr float kRouletteSectionStarts[5] = {0, 72, 144, 216, 288};

// An offer with a caption ("BONUS STAGE"), a picture, a claim button that plays an ad, "No
// thanks", and with `withFreeButton` a free claim button in the claim button's place.
game::RewardPopup* BuildRewardPopup(engine::Transform* parent, const std::string& name,
                                    const std::string& caption, bool withFreeButton);
game::RoulettePopup* BuildRoulettePopup(engine::Transform* parent);

}  // namespace content

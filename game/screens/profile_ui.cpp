/*
 * Shows a fighter's name and flag and keeps the tag above the body. SetupProfile stores the
 * fighter and fills in the texts, and LateUpdate then places the tag each frame from the body
 * part's position, its tilt and the costume's height. Without a fighter or a RectTransform the tag
 * stays where it is.
 */
#include "game/screens/profile_ui.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fight/fighter/actor.h"
#include "library/data/io_game_manager.h"
#include "library/ui/common_ui.h"

namespace game {

void ProfileUI::Awake() {
    rect_ = dynamic_cast<engine::RectTransform*>(transform());
    if (userNameText)
        nameParent_ = dynamic_cast<engine::RectTransform*>(userNameText->transform()->parent());
    button_ = GetComponentInChildren<engine::Button>(true);
    if (button_) button_->onClick.Add([this] { onClick.Invoke(); });
    ShowFlagIfAny();
}

// An image without a picture draws a plain box: a region with no flag shows none.
void ProfileUI::ShowFlagIfAny() {
    if (countryImage) countryImage->SetEnabled(countryImage->sprite() != nullptr);
}

float ProfileUI::CostumeHeight(int costume) {
    switch (costume) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 5:
            return 1.1f;
        case 6:
        case 7:
        case 8:
            return 1.2f;
        default:
            return 1.0f;
    }
}

// Maps an angle in degrees to a share from 0 to 1: 0 at 90, 0.5 at 0 and 180, 1 at 270, and linear
// between. Negative angles wrap first, so -90 counts as 270.
float ProfileUI::Tilt(float z) {
    z = std::fmod(z, 360.f);
    if (z < 0) z += 360.f;
    const float a = z - 180.f;
    const float s = a >= 0 ? 1.f : -1.f;
    return (1.f - (std::fabs((std::fabs(a) - 90.f) / 90.f) - 1.f) * s) / 2.f;
}

// An empty optional keeps the text or flag already shown; the fighter is replaced in either case,
// even by null.
void ProfileUI::SetupProfile(fight::Actor* fighter, const std::optional<std::string>& name,
                             const std::optional<std::string>& country) {
    if (name && userNameText) userNameText->SetText(*name);
    if (country && countryImage) {
        countryImage->SetSprite(tarnwick::IoGameManager::GetCountryFlag(*country));
        ShowFlagIfAny();
    }
    fighter_ = fighter;
    RebuildLayout();
}

void ProfileUI::SetUserNameText(const std::string& name) {
    if (userNameText) userNameText->SetText(name);
    RebuildLayout();
}

void ProfileUI::RebuildLayout() {
    if (nameParent_) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(nameParent_.get());
}

void ProfileUI::LateUpdate() {
    fight::Actor* f = fighter_.get();
    if (!f || !rect_) return;
    engine::Transform* part = f->bodyControl.Part.get();
    if (!part) return;
    const float t = Tilt(part->localEulerAngles().z);
    // The height runs from 0.5 to the costume's own: at 1.2 and a share of 0.5 it is 0.85.
    const float h = 0.5f + (CostumeHeight(f->costumeIndex) - 0.5f) * t;
    const engine::Vector3 top = part->position() + engine::Vector3{0, 1, 0} * h;
    rect_->SetAnchoredPosition(tarnwick::CommonUI::WorldToCanvasPos(top));
}

}  // namespace game

/*
 * Fills a settings button from the caller's data, skipping the parts that are not assigned.
 */
#include "library/screens/settings_button.h"

namespace tarnwick {

void SettingsButton::Init(const std::string& name, std::shared_ptr<engine::Sprite> icon,
                          Action clickAction, const engine::Color& iconColor,
                          const engine::Color& textColor) {
    if (iconImage) {
        iconImage->SetSprite(std::move(icon));
        iconImage->SetColor(iconColor);
    }
    if (nameText) {
        nameText->SetText(name);
        nameText->SetColor(textColor);
    }
    // An empty action is not added. Each further Init with an action adds one more listener, so a
    // single click then runs them all.
    if (button && clickAction) button->onClick += std::move(clickAction);
}

void SettingsButton::SetIcon(std::shared_ptr<engine::Sprite> icon) {
    // The tint given to Init stays.
    if (iconImage) iconImage->SetSprite(std::move(icon));
}

}  // namespace tarnwick

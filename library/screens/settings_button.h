#pragma once
// An icon-and-label button of a settings list.

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

class SettingsButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Button> button;

    // Fills the icon and label with their colours and adds `clickAction` to the button's
    // listeners (earlier ones stay).
    void Init(const std::string& name, std::shared_ptr<engine::Sprite> icon, Action clickAction,
              const engine::Color& iconColor, const engine::Color& textColor);
    void SetIcon(std::shared_ptr<engine::Sprite> icon);
};

}  // namespace tarnwick

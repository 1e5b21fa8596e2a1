#pragma once
// A name tag of the play screen: a name and a country flag that float above a fighter. The
// player's tag can be tapped (its button raises onClick) to change the name.

#include <optional>
#include <string>

#include "engine/core/core.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace fight {
class Actor;
}

namespace game {

class ProfileUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> countryImage;
    engine::Ref<engine::Text> userNameText;
    engine::Event<> onClick;

    void Awake() override;
    void LateUpdate() override;

    // A missing name or country keeps the one shown before (a retry keeps the enemy's tag). A
    // country without a flag (none known for the device's region) shows no flag.
    void SetupProfile(fight::Actor* fighter, const std::optional<std::string>& name,
                      const std::optional<std::string>& country);
    void SetUserNameText(const std::string& name);
    fight::Actor* fighter() const { return fighter_.get(); }

    // Height above the body part by costume; any other index, none included, 1.0.
    static float CostumeHeight(int costume);
    // 0 at a body angle of 90 degrees, 0.5 at 0 and 180, 1 at 270, linear between.
    static float Tilt(float bodyAngleZ);

private:
    void RebuildLayout();
    void ShowFlagIfAny();

    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::RectTransform> nameParent_;
    engine::Ref<engine::Button> button_;
    engine::Ref<fight::Actor> fighter_;
};

}  // namespace game

#pragma once
// The menu strip of the play screen before a fight: the weapon row, the weapon shop, the skins,
// the settings and the name entry, with the buttons that open them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/input_field.h"
#include "fight/level/stage_type.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine
namespace fight {
class World;
}
namespace tarnwick {
class UIMoveAnimation;
}

namespace game {

class SettingsPopup;
class SkinPopup;
class Wallet;
class WeaponSelect;
class WeaponShop;

class TitleContents : public engine::Behaviour {
public:
    static constexpr float kCameraBlendTime = 0.2f;
    static constexpr int kNameLimit = 12;

    engine::Ref<engine::GameObject> nameFieldPopup;
    engine::Ref<engine::Button> nameSaveButton;
    engine::Ref<engine::Button> skinButton;
    engine::Ref<SkinPopup> skinPopup;
    engine::Ref<WeaponSelect> weaponSelect;
    engine::Ref<engine::Button> weaponButton;
    engine::Ref<WeaponShop> weaponShop;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<SettingsPopup> settingsPopup;
    std::vector<engine::Ref<engine::GameObject>> upgradeButtons;  // not driven

    engine::Event<std::string> onNameSaved;
    engine::Event<> onMenuShown;
    engine::Event<> onMenuHidden;
    // Whether a popup of the screen around the strip is up (set by the play screen).
    std::function<bool()> screenPopupOpen;

    void Awake() override;

    void SetupTitleContents(fight::StageType type);
    void ShowMenu();
    void HideMenu();
    // One popup at a time: an opener does nothing while another popup (the name entry, the
    // settings, the skins, the shop, or one of the screen around the strip) is up, and answers
    // whether the popup is open now. Closing always works.
    bool OpenSkinPopup();
    void CloseSkinPopup();
    bool OpenWeaponShop();
    void CloseWeaponShop();
    bool OpenNameEntry();
    bool OpenSettings();
    void CloseSettings();

    engine::InputField* nameField() const { return nameField_.get(); }

private:
    bool AnotherPopupOpen(const engine::GameObject* except) const;
    static void HideAfterReverse(tarnwick::UIMoveAnimation* move, engine::GameObject* object);

    engine::Ref<fight::World> world_;
    engine::Ref<Wallet> wallet_;
    engine::Ref<tarnwick::UIMoveAnimation> walletMove_;
    engine::Ref<engine::InputField> nameField_;
    engine::Ref<tarnwick::UIMoveAnimation> skinButtonMove_;
    engine::Ref<tarnwick::UIMoveAnimation> weaponButtonMove_;
};

}  // namespace game

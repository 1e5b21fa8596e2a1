/*
 * Runs the menu strip as a set of popups of which one may be up at a time. Awake wires the buttons
 * and wakes the popups, and SetupTitleContents then fills them and hides them with the buttons, so
 * it has to follow Awake before an opener can succeed. Openers ask AnotherPopupOpen first. The
 * skins and the shop also swap the menu for the wallet through HideMenu and bring it back through
 * ShowMenu, while the settings and the name entry open over the menu as it stands.
 */
#include "game/screens/title_contents.h"

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "game/popups/settings_popup.h"
#include "game/popups/skin_popup.h"
#include "game/shop/wallet.h"
#include "game/shop/weapon_select.h"
#include "game/shop/weapon_shop.h"
#include "library/animation/ui_move_animation.h"
#include "library/scene/chasing_camera_unit.h"
#include "library/sound/sound_manager.h"

namespace game {

using tarnwick::SoundManager;
using tarnwick::UIMoveAnimation;

namespace {

void Toggle(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Does nothing without a world or camera, so the popups work in a scene that has neither.
void BlendCamera(fight::World* world, const char* preset, float time) {
    if (world && world->cameraUnit) world->cameraUnit->ChangeValueWithAnim(preset, time);
}

}  // namespace

void TitleContents::Awake() {
    if (engine::GameObject* w = engine::GameObject::Find("World"))
        world_ = w->GetComponent<fight::World>();
    if (engine::GameObject* w = engine::GameObject::Find(Wallet::kObjectName)) {
        wallet_ = w->GetComponent<Wallet>();
        walletMove_ = w->GetComponent<UIMoveAnimation>();
    }
    if (nameFieldPopup) {
        nameField_ = nameFieldPopup->GetComponentInChildren<engine::InputField>(true);
        if (nameField_) nameField_->SetCharacterLimit(kNameLimit);
    }
    if (skinButton) skinButtonMove_ = skinButton->GetComponent<UIMoveAnimation>();
    if (weaponButton) weaponButtonMove_ = weaponButton->GetComponent<UIMoveAnimation>();

    if (nameSaveButton) {
        nameSaveButton->onClick.Add([this] {
            // The popup goes down before the event is raised, so a listener may open another popup
            // at once without AnotherPopupOpen refusing it.
            Toggle(nameFieldPopup.get(), false);
            onNameSaved.Invoke(nameField_ ? nameField_->text() : std::string());
        });
    }
    if (skinPopup) {
        // Once active, so the popup wakes and its close button is wired.
        skinPopup->gameObject()->SetActive(true);
        skinPopup->onClose.Add([this] { CloseSkinPopup(); });
        // Trying a skin on changes only the fighter in the world; CloseSkinPopup puts the saved
        // skin back.
        skinPopup->wearCostume = [this](int skin) {
            if (world_ && world_->localActor) world_->localActor->SetCostume(skin);
        };
    }
    if (skinButton) {
        skinButton->onClick.Add([this] {
            // The button both opens and closes: it stays tappable while its hiding animation still
            // plays.
            if (skinPopup && skinPopup->gameObject()->activeSelf())
                CloseSkinPopup();
            else
                OpenSkinPopup();
        });
    }
    Toggle(nameFieldPopup.get(), false);
    if (weaponShop) {
        weaponShop->gameObject()->SetActive(true);
        weaponShop->onClose.Add([this] { CloseWeaponShop(); });
    }
    if (weaponButton) {
        weaponButton->onClick.Add([this] {
            if (weaponShop && weaponShop->gameObject()->activeSelf())
                CloseWeaponShop();
            else
                OpenWeaponShop();
        });
    }
    if (settingsPopup) settingsPopup->gameObject()->SetActive(true);
    if (settingsButton) {
        settingsButton->onClick.Add([this] {
            if (settingsPopup && settingsPopup->gameObject()->activeSelf())
                CloseSettings();
            else
                OpenSettings();
        });
    }
}

// The popup about to open is passed as except, so an opener called while its own popup is up goes
// ahead instead of being blocked by itself. Absent popups count as closed.
bool TitleContents::AnotherPopupOpen(const engine::GameObject* except) const {
    const engine::GameObject* popups[] = {nameFieldPopup.get(),
                                          settingsPopup ? settingsPopup->gameObject() : nullptr,
                                          skinPopup ? skinPopup->gameObject() : nullptr,
                                          weaponShop ? weaponShop->gameObject() : nullptr};
    for (const engine::GameObject* popup : popups)
        if (popup && popup != except && popup->activeSelf()) return true;
    // An unset callback counts as no popup; calling an empty std::function would throw.
    return screenPopupOpen && screenPopupOpen();
}

void TitleContents::SetupTitleContents(fight::StageType type) {
    if (skinButton) Toggle(skinButton->gameObject(), false);
    if (weaponButton) Toggle(weaponButton->gameObject(), false);
    if (skinPopup) {
        skinPopup->Setup();
        Toggle(skinPopup->gameObject(), false);
    }
    if (weaponShop) {
        weaponShop->Setup();
        Toggle(weaponShop->gameObject(), false);
    }
    // The cast takes its target from the type of stageKind, so the stage passes over as a plain
    // number and both types have to number the stages alike.
    if (weaponSelect) weaponSelect->Setup(static_cast<decltype(weaponSelect->stageKind)>(type));
    if (settingsPopup) {
        settingsPopup->RefreshSettings();
        Toggle(settingsPopup->gameObject(), false);
        settingsPopup->transform()->SetLocalScale({1, 1, 1});
    }
    if (settingsButton) Toggle(settingsButton->gameObject(), false);
}

// Hides the object once its move has played backwards. Without a move, or with one whose object is
// inactive in the hierarchy, it hides the object within the call and doesn't wait for a callback.
void TitleContents::HideAfterReverse(UIMoveAnimation* move, engine::GameObject* object) {
    if (!object) return;
    engine::Ref<engine::GameObject> target = object;
    if (move && move->gameObject()->activeInHierarchy()) {
        move->StartAnimation(true, false, [target] {
            // Checked again, as the object may be gone by the time the animation ends.
            if (target) target->SetActive(false);
        });
    } else {
        object->SetActive(false);
    }
}

// The wallet takes the place of the menu buttons here, and ShowMenu does the reverse. A part added
// to one of the two needs its counterpart in the other.
void TitleContents::HideMenu() {
    SoundManager::PlayOneShot("menu_hide", 0.5f);
    if (weaponSelect) weaponSelect->Hide();
    if (settingsButton) Toggle(settingsButton->gameObject(), false);
    if (skinButton) HideAfterReverse(skinButtonMove_.get(), skinButton->gameObject());
    if (weaponButton) HideAfterReverse(weaponButtonMove_.get(), weaponButton->gameObject());
    if (wallet_) wallet_->gameObject()->SetActive(true);
    onMenuHidden.Invoke();
}

void TitleContents::ShowMenu() {
    SoundManager::PlayOneShot("menu_show", 0.5f);
    if (weaponSelect) weaponSelect->Show(false);
    if (settingsButton) Toggle(settingsButton->gameObject(), true);
    if (skinButton) Toggle(skinButton->gameObject(), true);
    if (weaponButton) Toggle(weaponButton->gameObject(), true);
    if (wallet_) HideAfterReverse(walletMove_.get(), wallet_->gameObject());
    onMenuShown.Invoke();
}

bool TitleContents::OpenSkinPopup() {
    if (!skinPopup || AnotherPopupOpen(skinPopup->gameObject())) return false;
    skinPopup->Show();
    // The camera moves to the fighter's skin view; CloseSkinPopup blends back to \"Start\".
    BlendCamera(world_.get(), "Skin", kCameraBlendTime);
    HideMenu();
    return true;
}

void TitleContents::CloseSkinPopup() {
    if (skinPopup) Toggle(skinPopup->gameObject(), false);
    // The popup may leave a skin on the fighter that was only tried on. With skin 2 saved and 5
    // worn, the fighter goes back to 2; if both agree, the costume isn't set again.
    const int selected = PlayerPrefsManager::GetSelectedSkin();
    if (world_ && world_->localActor && world_->localActor->costumeIndex != selected)
        world_->localActor->SetCostume(selected);
    BlendCamera(world_.get(), "Start", kCameraBlendTime);
    // The move was played backwards by HideMenu, so it is reset before ShowMenu activates the
    // button.
    if (skinButtonMove_) skinButtonMove_->Init();
    ShowMenu();
}

bool TitleContents::OpenWeaponShop() {
    if (!weaponShop || AnotherPopupOpen(weaponShop->gameObject())) return false;
    weaponShop->Show();
    HideMenu();
    return true;
}

void TitleContents::CloseWeaponShop() {
    if (weaponShop) Toggle(weaponShop->gameObject(), false);
    ShowMenu();
}

bool TitleContents::OpenNameEntry() {
    if (!nameFieldPopup || AnotherPopupOpen(nameFieldPopup.get())) return false;
    // Filled from the saved name at each opening, so an edit that was not saved doesn't come back.
    if (nameField_) nameField_->SetText(PlayerPrefsManager::GetUserName());
    Toggle(nameFieldPopup.get(), true);
    return true;
}

bool TitleContents::OpenSettings() {
    if (!settingsPopup || AnotherPopupOpen(settingsPopup->gameObject())) return false;
    settingsPopup->gameObject()->SetActive(true);
    return true;
}

void TitleContents::CloseSettings() {
    if (settingsPopup) settingsPopup->gameObject()->SetActive(false);
}

}  // namespace game

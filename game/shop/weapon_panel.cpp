/*
 * Shows one preset and reports it when the player picks it. Setup or SetupSpecial stores the index
 * and the picture; a press then goes straight to Pick, or through a rewarded ad first when the
 * tile is locked. The lock has no flag of its own: locked() reads whether the adLock object is
 * active.
 */
#include "game/shop/weapon_panel.h"

#include "fight/data/resource_manager.h"
#include "game/shop/ad_button.h"
#include "library/sound/sound_manager.h"

namespace game {

namespace {
// An index outside the list leaves the old picture in place.
void ShowPicture(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& list,
                 int index) {
    if (image && index >= 0 && index < static_cast<int>(list.size()))
        image->SetSprite(list[static_cast<size_t>(index)]);
}
}  // namespace

void WeaponPanel::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (!adLock) {
        // Looks at direct children only and does not stop at a match, so the last child of that
        // name is used.
        for (int i = 0; i < transform()->childCount(); ++i) {
            engine::Transform* child = transform()->GetChild(i);
            if (child->gameObject()->name() == kAdLockName) adLock = child->gameObject();
        }
    }
    // OnClick is virtual, so a derived tile's own version answers the press.
    if (button) button->onClick.Add([this] { OnClick(); });
}

void WeaponPanel::Setup(int preset) {
    presetIndex_ = preset;
    isSpecial_ = false;
    ShowPicture(image.get(), ResourceManager::GetWeaponImages(), preset);
}

// Both kinds share presetIndex_, and onWeaponPicked carries only the number: 3 may be ordinary or
// special, and isSpecial() tells which.
void WeaponPanel::SetupSpecial(int special, bool locked) {
    presetIndex_ = special;
    isSpecial_ = true;
    ShowPicture(image.get(), ResourceManager::GetSpecialWeaponImages(), special);
    if (adLock) adLock->SetActive(locked);
}

void WeaponPanel::OnClick() {
    if (locked()) {
        // The bridge shows the no-network or no-ad caution itself. The tile stays locked: the
        // ad pays for this pick only.
        AdButton::AskForAd(this, placement, [this] { OnFinishAd(); });
        return;
    }
    Pick();
}

void WeaponPanel::OnFinishAd() {
    Pick();
}

void WeaponPanel::Pick() {
    tarnwick::SoundManager::PlayOneShot("pick_weapon", 0.5f);
    onWeaponPicked.Invoke(presetIndex_);
}

}  // namespace game

/*
 * Turns the weapon tile into a reel whose result is fixed before anything moves. SetupReel stores
 * the result and fills the column, then Spin or SnapToEnd only moves the column to its resting
 * place. Setup is the other way in, for a tile showing one plain preset.
 */
#include "game/shop/random_weapon_panel.h"

#include "fight/data/resource_manager.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace game {

void RandomWeaponPanel::Setup(int preset) {
    if (randomMark) randomMark->SetActive(false);
    WeaponPanel::Setup(preset);
}

bool RandomWeaponPanel::SetupReel(const std::vector<int>& presets) {
    if (presets.size() < 2) {
        engine::Debug::LogWarning("RandomWeaponPanel: a reel of " + std::to_string(presets.size()) +
                                  " pictures has no result; it needs at least 2");
        return false;
    }
    if (randomMark) randomMark->SetActive(true);
    // Set before the spin, so a press while the column still moves already picks the final result.
    presetIndex_ = presets[1];
    isSpecial_ = false;
    const auto& sprites = ResourceManager::GetWeaponImages();
    // Stops at the shorter list: 5 presets on 3 images fill 3. A preset without a sprite leaves
    // the old picture.
    for (size_t i = 0; i < presets.size() && i < images.size(); ++i) {
        const int p = presets[i];
        if (images[i] && p >= 0 && p < static_cast<int>(sprites.size()))
            images[i]->SetSprite(sprites[static_cast<size_t>(p)]);
    }
    if (image && presetIndex_ < static_cast<int>(sprites.size()))
        image->SetSprite(sprites[static_cast<size_t>(presetIndex_)]);
    return true;
}

void RandomWeaponPanel::Spin() {
    if (!useRandom) return;
    if (!gameObject()->activeInHierarchy()) {
        SnapToEnd();
        return;
    }
    tarnwick::MonoBehaviourExtensions::SafeStartCoroutine(this, spinRoutine_, SpinRoutine());
}

void RandomWeaponPanel::SnapToEnd() {
    // A spin still running would move the column away again on its next frame.
    StopCoroutine(spinRoutine_);
    PlaceColumn(maxParentPosY);
}

engine::Routine RandomWeaponPanel::SpinRoutine() {
    float elapsed = 0;
    const float start = 0;
    const float distance = maxParentPosY - start;
    // With a time of 2 and no curve, 0.5 s gives u = 0.25, a quarter of the way. A time of 0 skips
    // the loop, so nothing is divided by zero.
    while (elapsed < moveImagesTime) {
        const float u = elapsed / moveImagesTime;
        PlaceColumn(start + (moveImagesCurve ? moveImagesCurve->Evaluate(u) : u) * distance);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The last step in the loop has u below 1; this puts the column exactly on the result.
    PlaceColumn(maxParentPosY);
}

void RandomWeaponPanel::PlaceColumn(float y) {
    if (imagesParent) imagesParent->SetAnchoredPosition({0, y});
}

void RandomWeaponPanel::OnClick() {
    // The reel's pick is always free.
    Pick();
}

}  // namespace game

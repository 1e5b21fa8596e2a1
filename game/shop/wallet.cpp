/*
 * Shows the saved gold and never changes it, so callers store the new amount before they call
 * Refresh. Refresh reads that amount and passes it to SetDisplayedGold, which sets the number at
 * once or starts a count with ticks.
 */
#include "game/shop/wallet.h"

#include <cmath>

#include "fight/data/player_prefs_manager.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/sound/sound_manager.h"

namespace game {

Wallet* Wallet::Find() {
    engine::GameObject* go = engine::GameObject::Find(kObjectName);
    Wallet* wallet = go ? go->GetComponent<Wallet>() : nullptr;
    if (!wallet) engine::Debug::LogWarning("No object 'Wallet' with a gold counter in the scene");
    return wallet;
}

void Wallet::Refresh(bool animate, float time) {
    SetDisplayedGold(PlayerPrefsManager::GetGold(), animate, time);
}

void Wallet::SetDisplayedGold(int value, bool animate, float time) {
    if (!goldTextAnim) return;
    // Set before the count starts, so that the number and the ticks get the same duration.
    goldTextAnim->animTime = time;
    if (animate) {
        goldTextAnim->StartAnimation(value);
        // The ticks need an object active in the hierarchy; without one the number is still given
        // its new value.
        if (gameObject()->activeInHierarchy()) {
            tarnwick::MonoBehaviourExtensions::SafeStartCoroutine(this, tickRoutine,
                                                                  TickRoutine(time));
        }
    } else {
        goldTextAnim->Init(value);
    }
}

engine::Routine Wallet::TickRoutine(float time) {
    // One tick every 0.1 s while the count runs, counted whole so a sum of tenths cannot add one.
    const int ticks = static_cast<int>(std::ceil(time / 0.1f - 1e-3f));
    // 0.2 s gives 2 ticks, 0.25 s is rounded up to 3, and 0 s gives none.
    for (int i = 0; i < ticks; ++i) {
        tarnwick::SoundManager::PlayOneShot("progress_sample", 0.5f);
        co_await engine::WaitForSeconds(0.1f);
    }
}

}  // namespace game

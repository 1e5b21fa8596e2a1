/*
 * Wires the popup to its owner through one event. Setup stores the wallet and writes the amount,
 * showing turns on popup and wallet, and a press on the button raises onCollect with the button's
 * rectangle and two callbacks. The popup therefore closes when the listener runs the first
 * callback, not on the press itself.
 */
#include "game/popups/offline_popup.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/shop/wallet.h"
#include "library/animation/ui_move_animation.h"

namespace game {

void OfflinePopup::Awake() {
    if (button) button->onClick.Add([this] { Collect(); });
}

void OfflinePopup::SetupOfflinePopup(int amount, Wallet* wallet) {
    wallet_ = wallet;
    walletMove_ = wallet ? wallet->moveAnimation.get() : nullptr;
    if (valueText) valueText->SetText("+" + std::to_string(amount));
}

void OfflinePopup::ShowOfflinePopup() {
    gameObject()->SetActive(true);
    if (wallet_) wallet_->gameObject()->SetActive(true);
}

void OfflinePopup::Collect() {
    auto* rect = button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
    // The listener decides when the callbacks run, so each holds a Ref and tests it before use.
    engine::Ref<OfflinePopup> self = this;
    auto onMoveStart = [self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        self->onClosed.Invoke();
    };
    engine::Ref<Wallet> wallet = wallet_;
    engine::Ref<tarnwick::UIMoveAnimation> move = walletMove_;
    auto onEnd = [wallet, move] {
        if (!wallet) return;
        auto hide = [wallet] {
            if (wallet) wallet->gameObject()->SetActive(false);
        };
        // With no move animation, or an inactive one, the wallet is hidden directly instead of
        // through the animation's callback.
        if (move && move->gameObject()->activeInHierarchy())
            move->StartAnimation(true, false, hide);
        else
            hide();
    };
    onCollect.Invoke(rect, onMoveStart, onEnd);
}

}  // namespace game

#pragma once
// Tells the player how much gold was earned while the game was closed and lets the coins fly
// into the wallet. The gold is credited by the game controller; the popup only shows it.

#include <functional>

#include "engine/core/core.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
namespace tarnwick {
class UIMoveAnimation;
}

namespace game {

class Wallet;

class OfflinePopup : public engine::Behaviour {
public:
    static constexpr const char* kValueFormat = "+{0}";

    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Button> button;
    // (the button's rectangle, at move start, at the end)
    engine::Event<engine::RectTransform*, std::function<void()>, std::function<void()>> onCollect;
    // Raised when the popup has closed, as the coins start to fly.
    engine::Event<> onClosed;

    void Awake() override;

    void SetupOfflinePopup(int amount, Wallet* wallet);
    void ShowOfflinePopup();
    void Collect();

private:
    engine::Ref<Wallet> wallet_;
    engine::Ref<tarnwick::UIMoveAnimation> walletMove_;
};

}  // namespace game

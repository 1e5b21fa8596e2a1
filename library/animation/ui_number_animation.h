#pragma once
// Shows a whole number in a text element (with an optional prefix and postfix) and counts it to
// a new value. A frame of counting builds its text in one reused buffer.

#include <optional>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace tarnwick {

class UINumberAnimation : public engine::Behaviour {
public:
    bool useRealTime = true;  // the count's clock; the delay always waits in game time
    float animTime = 0.2f;
    float delayTime = 0;
    engine::Ref<engine::Text> text;
    std::optional<std::string> prefix;
    std::optional<std::string> postfix;
    engine::Coroutine animateRoutine;

    void Awake() override;

    int Number() const { return number_; }
    // Stops a running count and shows `number` at once.
    void Init(int number, std::optional<std::string> prefix = std::nullopt,
              std::optional<std::string> postfix = std::nullopt);
    // Counts from the value shown now; a running count is replaced. On an inactive element,
    // where no routine can run, the value is shown at once.
    void StartAnimation(int toNumber);
    void UpdateText();
    void SetBestFit(bool value);

private:
    engine::Routine CountRoutine(int toNumber);

    std::string stringBuilder_;
    int number_ = 0;
};

}  // namespace tarnwick

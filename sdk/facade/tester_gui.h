#pragma once
// The tester overlay: hidden until its corner sequence is drawn with one finger (or the key A
// is pressed on a desktop build), then a grid of buttons that drive the SDK by hand. The
// sequence is a setting, never logged or shown; one that is missing or not made of corner
// tokens is refused, and then only the key A or ShowTesterGUI opens the overlay.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/core.h"
#include "engine/ui/gui.h"

namespace qxsdk {

class TesterGUI : public engine::GuiBehaviour {
public:
    enum class Corner { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3, None = 4 };

    // The access sequence, a setting of the build that the scene hands over before the
    // overlay starts; none (nothing handed over) counts as empty.
    static std::optional<std::string>& SequenceSetting();
    static TesterGUI* Instance() { return instance_.get(); }

    bool EnableGUI = true;
    float CornerSize = 0.2f;
    bool Hidden = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowTesterGUI();
    static void RecalculateScreenSize();
    void Initialize();

    Corner GetCorner(engine::Vector2 p) const;
    void OnPointer(engine::Vector2 p);
    void ResetSequence();
    void ComputeCorners();
    const std::vector<std::string>& requiredSequence() const { return requiredSequence_; }

    // The tokens of a sequence text, or none with the error line the overlay logs.
    static std::optional<std::vector<std::string>> ParseSequence(std::string_view text,
                                                                 std::string* error = nullptr);
    static void ThrowTestCrash();
    static void ResetForTests();

private:
    void Toggle();
    void Hide() { Hidden = true; }
    engine::Routine WaitOrientationChange();
    bool Matches() const;

    static inline engine::Ref<TesterGUI> instance_;
    std::vector<std::string> requiredSequence_;
    std::vector<std::string> enteredSequence_;
    Corner lastCorner_ = Corner::None;
    engine::Vector2 topLeft_{}, bottomLeft_{}, topRight_{}, bottomRight_{};
    bool initialized_ = false;
    engine::ScreenOrientation lastOrientation_{};
    std::vector<std::pair<engine::Event<>*, engine::EventToken>> tokens_;
    engine::EventToken fetchToken_ = 0;
};

}  // namespace qxsdk

#pragma once
// Page dots for a list, with one highlighted dot that moves left and right.

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/image.h"

namespace tarnwick {

class ListIndicator : public engine::Behaviour {
public:
    // Scene settings, set before the indicator wakes.
    bool UsePrepared = false;        // use the dot images already placed under the object
    engine::Prefab IndicatorObject;  // template of one dot
    engine::Color selectedColor = engine::Color::white();
    engine::Color deselectedColor{1, 1, 1, 0.4f};

    void Awake() override;
    // Makes `listNum` dots once (nothing when prepared dots are used or dots exist already).
    void Init(int listNum);
    // Highlights dot `index`; an index outside the dots does nothing.
    void Show(int index);
    // Moves the highlight one dot right or left, stopping at the ends.
    void Move(bool right);

    int listNum() const { return listNum_; }
    int selectedIndex() const { return selectedIndex_; }
    const std::vector<engine::Ref<engine::Image>>& indicatorImages() const {
        return indicatorImages_;
    }

private:
    std::vector<engine::Ref<engine::Image>> indicatorImages_;
    int listNum_ = 0;
    int selectedIndex_ = 0;
};

}  // namespace tarnwick

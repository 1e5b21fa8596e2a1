#pragma once
// The result screen's tower progress: a mark per part broken on earlier visits (`checks`), a
// mark per part broken now (`nows`), and the chest that a finished tower opens.

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

namespace game {

class TowerProgressBar : public engine::Behaviour {
public:
    static constexpr int kParts = 5;

    std::vector<engine::Ref<engine::GameObject>> checks;
    std::vector<engine::Ref<engine::GameObject>> nows;
    engine::Ref<engine::RectTransform> chest;
    engine::Ref<engine::GameObject> chestClose;
    engine::Ref<engine::GameObject> chestOpen;

    // The chest's anchored position, read when the widget is created.
    engine::Vector2 chestHome{0, 0};

    void ShowProgress(int brokenBefore, bool perfect);
    void OpenChest();
    engine::RectTransform* Chest() const { return chest.get(); }

    void Awake() override;
};

}  // namespace game

#pragma once
// Settings for a whole subtree of the UI: an alpha that multiplies the alpha of every graphic
// below, whether the elements below can be interacted with, and whether they take part in
// pointer hit tests. Groups combine with the groups above them unless `ignoreParentGroups`.
// A disabled group has no effect.

#include "engine/ui/ui_behaviour.h"

namespace engine {

class Transform;

class CanvasGroup : public UIBehaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float v);  // clamped to [0, 1]
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The combined effect of the groups on `t` and above.
    static float CombinedAlpha(const Transform* t);
    static bool GroupsAllowInteraction(const Transform* t);
    static bool GroupsAllowRaycasts(const Transform* t);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine

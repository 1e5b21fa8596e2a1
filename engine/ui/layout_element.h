#pragma once
// Layout sizes set by hand on an element, overriding what its graphics report (priority 1).
// A value below 0 means "no opinion". With ignoreLayout the element is left out of its parent's
// layout group.

#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Set(float& field, float v);
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine

#pragma once
// Sizes its own rect to the minimum or preferred size of its content (the layout sizes of the
// object, for example a text's or a layout group's), per axis; the anchors stay.

#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode v);
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode v);

    void SetLayoutHorizontal() override { HandleSelfFitting(0); }
    void SetLayoutVertical() override { HandleSelfFitting(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void HandleSelfFitting(int axis);
    void SetDirty();

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine

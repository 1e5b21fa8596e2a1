#pragma once
// One-line setters for rect transforms. The inset setters return the element so that calls
// chain; `Right` and `Top` take insets from the right and top edges (stored negated in
// offsetMax).

#include "engine/ui/rect_transform.h"

namespace tarnwick {

enum class HorizontalAnchor { Left = 0, Middle = 1, Right = 2, Stretch = 3 };
enum class VerticalAnchor { Bottom = 0, Middle = 1, Top = 2, Stretch = 3 };

class RectTransformExtensions {
public:
    static engine::RectTransform* Left(engine::RectTransform* rt, float x);
    static engine::RectTransform* Right(engine::RectTransform* rt, float x);
    static engine::RectTransform* Top(engine::RectTransform* rt, float y);
    static engine::RectTransform* Bottom(engine::RectTransform* rt, float y);

    static void SetAnchoredPositionX(engine::RectTransform* rt, float x);
    static void SetAnchoredPositionY(engine::RectTransform* rt, float y);
    static void SetPosZ(engine::RectTransform* rt, float z);       // the local z
    static void SetWidth(engine::RectTransform* rt, float width);  // of the size delta
    static void SetHeight(engine::RectTransform* rt, float height);

    // Stretched over the whole parent with no insets, at the origin, unscaled and unrotated.
    static void SetFullScreen(engine::RectTransform* rt);
    // Anchors (and with `withPivot` the pivot) for the sides; a stretched axis gets zero insets.
    static void SetAnchor(engine::RectTransform* rectTransform, HorizontalAnchor horizontalAnchor,
                          VerticalAnchor verticalAnchor, bool withPivot = false);
    // The anchor fraction of a side; Stretch is 0 for the minimum and 1 for the maximum.
    static float GetAnchorX(HorizontalAnchor anchor, bool min);
    static float GetAnchorY(VerticalAnchor anchor, bool min);
};

}  // namespace tarnwick

#pragma once
// The roles components play in layout. An element reports its minimum, preferred and flexible
// sizes (negative: no opinion); a controller sets the sizes and positions of rect transforms;
// a group controls its children, a self controller its own rect; an ignorer keeps its element
// out of its parent's layout.

namespace engine {

// A graphic that only knows its preferred size keeps the defaults: no minimum, not flexible (-1),
// priority 0, nothing to calculate first.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine

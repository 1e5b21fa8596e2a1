#pragma once
// Transform: position, rotation and scale relative to the parent, and the hierarchy.
// World values are computed on demand and cached until this transform or an ancestor changes.
// `localEulerAngles` reads back what was last set while the rotation is unchanged; otherwise it is
// derived from the rotation, each angle in [0, 360).

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 euler);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    Vector3 forward() const { return rotation() * Vec3::forward; }
    void SetRight(Vector3 v) { SetRotation(FromToRotation(Vec3::right, v)); }
    void SetUp(Vector3 v) { SetRotation(FromToRotation(Vec3::up, v)); }
    void SetForward(Vector3 v) { SetRotation(LookRotation(v)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;  // rotation only
    Vector3 InverseTransformDirection(Vector3 d) const;
    Vector3 TransformVector(Vector3 v) const;  // rotation and scale
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vec3::up);
    void LookAt(const Transform* target, Vector3 worldUp = Vec3::up);

    Transform* parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays`, else keeps the local values.
    // Parenting under itself or a descendant is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children().size()); }
    Transform* GetChild(int index) const;  // null with an error when out of range
    const std::vector<Transform*>& children() const {
        if (childHoles_) CompactSiblings(children_, childHoles_);
        return children_;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or a path "a/b" of names below this transform; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself
    void DetachChildren();

protected:
    // For derived transforms (RectTransform) that keep values of their own.
    virtual void OnLocalChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;
    // The list this transform is in (the parent's children or the scene's roots), without holes.
    std::vector<Transform*>& SiblingList() const;
    // Destruction leaves a hole in the sibling list, so that tearing down many siblings costs
    // O(1) each; readers of the list compact it first (children(), roots(), SiblingList()).
    void LeaveSiblingListForDestroy();
    void EraseFromSiblingList();
    static void CompactSiblings(std::vector<Transform*>& list, uint32_t& holes);
    static void Reindex(std::vector<Transform*>& list, size_t from);
    void CopyPoseFrom(const Transform& other);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Vector3 eulerHint_{0, 0, 0};
    bool eulerHintValid_ = false;
    Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;  // may hold holes (null) while childHoles_ > 0
    mutable uint32_t childHoles_ = 0;
    size_t siblingIndex_ = 0;  // place in the sibling list, holes counted

    mutable Matrix4x4 world_{1.f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
};

// Walks the hierarchies below `roots` depth-first in pre-order (self first, siblings in order).
// `visit(Transform*)` answers true to go down into the children, false to skip them.
template <class Visit>
void WalkPreOrder(const std::vector<Transform*>& roots, Visit&& visit) {
    std::vector<Transform*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!visit(t)) continue;
        const auto& ch = t->children();
        stack.insert(stack.end(), ch.rbegin(), ch.rend());
    }
}
inline void WalkPreOrder(Transform* root, const std::function<bool(Transform*)>& visit) {
    WalkPreOrder(std::vector<Transform*>{root}, visit);
}

}  // namespace engine

/*
 * Keeps each object's pose relative to its parent and its place among its siblings. The local
 * values are the source: a local setter stores them, marks the subtree dirty and calls
 * OnLocalChanged(), while world setters first convert through the parent and then use the local
 * ones. World getters go through UpdateWorld(), which recomputes only what is dirty. Hierarchy
 * edits must keep `parent_`, the sibling list and `siblingIndex_` in agreement, since the index is
 * how a transform finds itself in the list.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

void Transform::MarkDirty() {
    // A dirty transform always has dirty descendants, so the walk can stop there.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) {
        // The raw list may still hold holes left by destroyed children.
        if (c) c->MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Ancestors are brought up to date first, so a clean transform never sits below a dirty
        // one. MarkDirty() relies on this: it stops at a dirty transform, and a clean descendant
        // there would keep stale world values.
        parent_->UpdateWorld();
        world_ = parent_->world_ * local;
        // Rotation is multiplied along separately because `world_` also carries scale, and a
        // rotation can't simply be read back from it.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
    OnLocalChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = Normalized(q);
    eulerHintValid_ = false;
    MarkDirty();
    OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
    OnLocalChanged();
}

Vector3 Transform::localEulerAngles() const {
    return eulerHintValid_ ? eulerHint_ : ToEuler(localRotation_);
}

// The angles are kept as given: after setting 370 degrees the getter answers 370, where a value
// derived from the rotation would be 10. Any other change of rotation drops the hint.
void Transform::SetLocalEulerAngles(Vector3 euler) {
    localRotation_ = Euler(euler);
    eulerHint_ = euler;
    eulerHintValid_ = true;
    MarkDirty();
    OnLocalChanged();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = Normalized(q);
    eulerHintValid_ = false;
    MarkDirty();
    OnLocalChanged();
}

Vector3 Transform::position() const {
    UpdateWorld();
    // The fourth column of the matrix is the translation.
    return Vector3(world_[3]);
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// World rotation is parent * local, so the local one is the parent's inverse * world.
void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}

void Transform::SetEulerAngles(Vector3 euler) {
    SetRotation(Euler(euler));
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p),
                                    Inverse(parent_->rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

// Takes the world rotation out of the matrix and reads the scale off the diagonal. Under a rotated
// child of an unevenly scaled parent the axes follow the child: parent scale (2, 1, 1) with the
// child turned 90 degrees about z reads (1, 2, 1). At other angles the matrix also holds shear,
// which the diagonal leaves out.
Vector3 Transform::lossyScale() const {
    UpdateWorld();
    glm::mat3 m = glm::mat3_cast(Inverse(worldRotation_)) * glm::mat3(world_);
    return {m[0][0], m[1][1], m[2][2]};
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return MultiplyPoint3x4(localToWorldMatrix(), p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return MultiplyPoint3x4(worldToLocalMatrix(), p);
}

Vector3 Transform::TransformDirection(Vector3 d) const {
    return rotation() * d;
}

Vector3 Transform::InverseTransformDirection(Vector3 d) const {
    return Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(Vector3 v) const {
    return MultiplyVector(localToWorldMatrix(), v);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return MultiplyVector(worldToLocalMatrix(), v);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Only the rotation is applied, so a step of 1 along an own axis is 1 world unit whatever the
    // scale.
    if (relativeTo == Space::Self) translation = TransformDirection(translation);
    SetPosition(position() + translation);
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world branch
        // multiplies on the left to turn about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    Quaternion q = AngleAxis(angle, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

// Turns the offset from `point` and the orientation by the same rotation. With position (2, 0, 0),
// point (1, 0, 0) and 180 degrees about y, the offset (1, 0, 0) becomes (-1, 0, 0) and the
// position (0, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = AngleAxis(angle, axis);
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 0.00001 units there is no usable direction, so the rotation stays as it
    // is.
    if (SqrMagnitude(dir) < 1e-10f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

std::vector<Transform*>& Transform::SiblingList() const {
    if (parent_) {
        // Called for its side effect: it closes the holes before the raw list is handed out.
        parent_->children();
        return parent_->children_;
    }
    return gameObject()->engine()->scene().mutableRoots();
}

// Closes the gaps in place, keeping the order, and renumbers: [A, null, B] becomes [A, B] and B's
// index goes from 2 to 1. The write position never passes the read position, so no entry is
// overwritten before it is read.
void Transform::CompactSiblings(std::vector<Transform*>& list, uint32_t& holes) {
    size_t w = 0;
    for (Transform* t : list) {
        if (!t) continue;
        t->siblingIndex_ = w;
        list[w++] = t;
    }
    list.resize(w);
    holes = 0;
}

void Transform::Reindex(std::vector<Transform*>& list, size_t from) {
    for (size_t i = from; i < list.size(); ++i)
        list[i]->siblingIndex_ = i;
}

// Reads the raw list, not SiblingList(), as compacting at each destruction would bring back the
// cost that holes avoid. Holes at the end are popped at once: in [A, B, C], destroying B leaves
// [A, null, C] with one hole, and destroying C then leaves [A] with none.
void Transform::LeaveSiblingListForDestroy() {
    std::vector<Transform*>& list =
        parent_ ? parent_->children_ : gameObject()->engine()->scene().roots_;
    uint32_t& holes = parent_ ? parent_->childHoles_ : gameObject()->engine()->scene().rootHoles_;
    size_t i = siblingIndex_;
    if (i >= list.size() || list[i] != this) return;  // not listed
    list[i] = nullptr;
    ++holes;
    while (!list.empty() && !list.back()) {
        list.pop_back();
        --holes;
    }
}

void Transform::EraseFromSiblingList() {
    auto& list = SiblingList();
    // Read only after SiblingList(), which may have compacted the list and changed this index.
    size_t i = siblingIndex_;
    if (i >= list.size() || list[i] != this) return;  // not listed
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    Reindex(list, i);
}

// Checks first, then moves between lists, then restores the pose, and calls out last, when the
// hierarchy is consistent again.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf() is true for the transform itself, so this also refuses self-parenting. A cycle
    // would make the walks up the parents endless.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Cannot make '" + newParent->name() + "' the parent of '" + name() +
                        "': it is that object or one of its children");
        return;
    }
    if (newParent && Scene::IsDying(newParent)) {
        Debug::LogError("Cannot move '" + name() + "' under '" + newParent->name() +
                        "': that object is being destroyed");
        return;
    }
    Vector3 pos{}, scale{};
    Quaternion rot{};
    if (worldPositionStays) {
        // Read while the old parent is still in place, as these values depend on it.
        pos = position();
        rot = rotation();
        scale = lossyScale();
    }
    // Must come before `parent_` changes, because SiblingList() picks the list by the current
    // parent.
    EraseFromSiblingList();
    parent_ = newParent;
    auto& newList = SiblingList();
    siblingIndex_ = newList.size();
    newList.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // A world scale of 2 under a parent scale of 4 gives a local 0.5; a parent axis of
            // scale 0 gives 0 instead of infinity or NaN.
            auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
            localPosition_ = parent_->InverseTransformPoint(pos);
            localRotation_ = Normalized(Inverse(parent_->rotation()) * rot);
            localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
        } else {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        }
        eulerHintValid_ = false;
    }
    dirty_ = false;  // force the walk: the whole subtree now hangs from another parent
    MarkDirty();
    OnLocalChanged();
    GameObject* go = gameObject();
    go->RefreshActive(!parent_ || parent_->gameObject()->activeInHierarchy());
    // Tell the subtree; collect first, as the callbacks may change the hierarchy.
    std::vector<Ref<Component>> notify;
    WalkPreOrder(this, [&notify](Transform* t) {
        for (const auto& c : t->gameObject()->components())
            notify.emplace_back(c.get());
        return true;
    });
    for (auto& c : notify) {
        if (c) c->OnTransformParentChanged();
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    // childCount() also compacts the list, so an index that passes this check never lands on a
    // hole.
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of " +
                        std::to_string(childCount()) + " on '" + name() + "'");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = SiblingList();
    size_t i = siblingIndex_;
    return i < list.size() && list[i] == this ? static_cast<int>(i) : 0;
}

// `index` is the place after removal: moving A to 2 in [A, B, C] first leaves [B, C], then inserts
// at the end for [B, C, A].
void Transform::SetSiblingIndex(int index) {
    EraseFromSiblingList();
    auto& list = SiblingList();
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    Reindex(list, static_cast<size_t>(index));
    OnLocalChanged();
}

void Transform::SetAsLastSibling() {
    // The size still counts this transform, so it is one too many after the removal, and the clamp
    // brings it to the end.
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

// Empty parts are skipped, so "/a//b" means "a/b", and an empty path gives null. Each level takes
// the first child of that name and doesn't go back: if two children are called "a" and only the
// second has a "b", "a/b" is not found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // A copy, since each SetParent() takes an entry out of the list being walked.
    std::vector<Transform*> copy = children();
    for (Transform* c : copy)
        c->SetParent(nullptr, true);
}

// Writes the local values only. It neither marks the subtree dirty nor calls OnLocalChanged(), so
// it suits a target that is still dirty, as a new transform is.
void Transform::CopyPoseFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    eulerHint_ = other.eulerHint_;
    eulerHintValid_ = other.eulerHintValid_;
}

}  // namespace engine

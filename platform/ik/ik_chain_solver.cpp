/*
 * Bends a chain of ancestor bones so that the end bone reaches a target, writing rotations only.
 * Each Solve puts the chain back to the rotations stored by CaptureRest, reads world positions
 * from that pose, computes where the joints should go and then turns the bones from the top down
 * with Aim. One bone is simply aimed, two are solved in closed form and longer chains by
 * iteration. The scratch vectors are members so that their storage is reused between solves; they
 * carry no result from one solve to the next.
 */
#include "platform/ik/ik_chain_solver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "platform/ik/ik_system.h"

namespace platform {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// `v` normalised, or `fallback` when `v` has no direction.
Vector3 DirectionOr(Vector3 v, Vector3 fallback) {
    // The threshold also keeps the division away from zero when two joints coincide.
    const float l = glm::length(v);
    return l > 1e-7f ? v / l : fallback;
}

// Any unit vector across `dir`.
Vector3 AnyAcross(Vector3 dir) {
    // The cross product nearly vanishes when `dir` runs along the right axis; up is then well
    // clear of it.
    Vector3 c = glm::cross(dir, engine::Vec3::right);
    if (glm::dot(c, c) < 1e-6f) c = glm::cross(dir, engine::Vec3::up);
    return glm::normalize(c);
}

// Turns `bone` so that the direction from it to `from` points at `to` instead.
void Aim(Transform* bone, Vector3 from, Vector3 to) {
    // The turn is applied in world space, hence on the left of the rotation. It carries all bones
    // below along, so callers must read child positions again after each call.
    const Vector3 origin = bone->position();
    const Quaternion q = PreciseFromTo(from - origin, to - origin);
    bone->SetRotation(glm::normalize(q * bone->rotation()));
}

}  // namespace

void IkChainSolver::Awake() {
    // The rest pose must exist before the IK pass can call Solve.
    CaptureRest();
    if (IkSystem* s = IkSystem::Of(gameObject()->engine())) s->Add(this);
}

void IkChainSolver::OnDestroy() {
    if (engine::Engine* e = gameObject()->engine())
        if (IkSystem* s = e->GetService<IkSystem>()) s->Remove(this);
}

void IkChainSolver::CaptureRest() {
    rest_.clear();
    restBones_.clear();
    // Goes up to the top rather than stopping at `chainLength`, so the chain can be lengthened
    // later and still find rest rotations.
    for (Transform* p = transform()->parent(); p; p = p->parent()) {
        rest_.push_back(p->localRotation());
        restBones_.push_back(p);
    }
}

void IkChainSolver::OnTransformParentChanged() {
    const Transform* t = transform()->parent();
    // Only the chain's own bones are compared. With `chainLength` 2, a new parent for the
    // grandparent changes the third entry, which is not looked at, so the rest pose stays. A
    // negative length is raised to 0, as the cast would make it huge.
    for (size_t i = 0; i < static_cast<size_t>(std::max(chainLength, 0)) && t; ++i, t = t->parent())
        if (i >= restBones_.size() || restBones_[i] != t) {
            CaptureRest();
            return;
        }
}

Transform* IkChainSolver::ChainBone(int index) const {
    Transform* t = transform();
    for (int i = 0; i < index && t; ++i)
        t = t->parent();
    return t;
}

void IkChainSolver::Solve() {
    Transform* aim = target.get();
    if (!aim) return;
    const Vector3 goal = aim->position();
    // A NaN or infinite goal would spread into the bone rotations.
    if (!Finite(goal)) return;

    // The chain, parent of the end bone first, back at its rest rotations.
    scratchBones_.clear();
    Transform* t = transform()->parent();
    // All bones are reset before any position is read, because each reset moves everything below
    // it. Ancestors beyond the stored rest list keep their current rotation.
    for (int i = 0; i < chainLength && t; ++i, t = t->parent()) {
        if (static_cast<size_t>(i) < rest_.size())
            t->SetLocalRotation(rest_[static_cast<size_t>(i)]);
        scratchBones_.push_back(t);
    }

    Transform* end = transform();
    if (scratchBones_.size() == 1) {
        Aim(scratchBones_[0], end->position(), goal);
    } else if (scratchBones_.size() == 2) {
        SolveTwoBone(scratchBones_[1], scratchBones_[0], goal);
    } else if (scratchBones_.size() > 2) {
        std::reverse(scratchBones_.begin(), scratchBones_.end());  // top first
        SolveFabrik(scratchBones_, goal);
    }
    // Comes last, since turning the ancestors also turns the end bone in the world.
    if (endRotation) end->SetRotation(aim->rotation());
}

void IkChainSolver::SolveTwoBone(Transform* upper, Transform* middle, Vector3 goal) {
    Transform* end = transform();
    const Vector3 a = upper->position();
    const Vector3 b = middle->position();
    const Vector3 e = end->position();
    const float l1 = glm::length(b - a);
    const float l2 = glm::length(e - b);
    // The cosine formula divides by the first length, and a bone without length cannot be aimed.
    // The chain is then turned as one piece.
    if (l1 < 1e-7f || l2 < 1e-7f) {
        Aim(upper, e, goal);
        return;
    }

    const Vector3 restDir = DirectionOr(e - a, DirectionOr(b - a, engine::Vec3::up));
    const Vector3 toGoal = goal - a;
    const float d = glm::length(toGoal);
    // A target on the chain root gives no direction: keep the rest one.
    const Vector3 dir = d > 1e-6f ? toGoal / d : restDir;

    // The middle joint goes to the pole's side of the line from root to target; without a pole
    // (or with the pole on that line) to the side it had at rest.
    Vector3 side{0, 0, 0};
    if (Transform* p = pole.get()) {
        const Vector3 toPole = p->position() - a;
        // Removing the part along `dir` leaves the sideways offset of the pole, which tells the
        // joint where to bend.
        if (Finite(toPole)) side = toPole - dir * glm::dot(toPole, dir);
    }
    if (glm::dot(side, side) < 1e-10f) {
        const Vector3 bend = b - a;
        side = bend - dir * glm::dot(bend, dir);
    }
    // The rest bend lies on the target line as well. The normal of the rest plane still gives a
    // side if the chain was bent at rest; a straight chain takes an arbitrary one.
    if (glm::dot(side, side) < 1e-10f) {
        const Vector3 n = glm::cross(b - a, e - b);
        side = glm::dot(n, n) > 1e-10f ? glm::cross(n, dir) : AnyAcross(dir);
    }
    side = glm::normalize(side);

    // Clamped to distances the two bones can span; the small floor avoids a division by zero when
    // equal bones have their target on the root. With l1 = 3, l2 = 4 and d = 5, cosA is 18 / 30 =
    // 0.6 and sinA 0.8, so the elbow lies 1.8 along `dir` and 2.4 to the side, exactly 4 from the
    // tip. With d = 10, reach is 7 and cosA 1: a straight chain.
    const float reach = std::clamp(d, std::max(std::fabs(l1 - l2), 1e-5f), l1 + l2);
    const float cosA =
        std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2.f * l1 * reach), -1.f, 1.f);
    const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
    const Vector3 elbow = a + l1 * (dir * cosA + side * sinA);
    const Vector3 tip = a + dir * reach;

    // The upper bone goes first and brings the middle joint to `elbow`. The end has moved with it,
    // so its position is read again for the second turn.
    Aim(upper, b, elbow);
    Aim(middle, end->position(), tip);
}

void IkChainSolver::SolveFabrik(const std::vector<Transform*>& bones, Vector3 goal) {
    // Joints: the bones top first, then the end bone.
    const size_t n = bones.size();
    scratchPoints_.resize(n + 1);
    scratchLengths_.resize(n);
    for (size_t i = 0; i < n; ++i)
        scratchPoints_[i] = bones[i]->position();
    scratchPoints_[n] = transform()->position();
    std::vector<Vector3>& p = scratchPoints_;
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        scratchLengths_[i] = glm::length(p[i + 1] - p[i]);
        total += scratchLengths_[i];
    }
    const Vector3 root = p[0];
    const Vector3 restDir = DirectionOr(p[n] - p[0], engine::Vec3::up);

    // Out of reach, the joints are laid on one line; the pole is not used, as a straight chain has
    // no bend to turn.
    if (glm::length(goal - root) >= total) {
        const Vector3 dir = DirectionOr(goal - root, restDir);
        for (size_t i = 0; i < n; ++i)
            p[i + 1] = p[i] + dir * scratchLengths_[i];
    } else {
        for (int it = 0; it < kIterations; ++it) {
            if (glm::length(p[n] - goal) < kTolerance) break;
            p[n] = goal;
            // Backward pass: from the goal up, each joint is set at its bone length from the one
            // below. This shifts the root, so the forward pass starts again from its true place.
            // Ending on the forward pass keeps root and lengths right even when the tolerance is
            // not met.
            for (size_t i = n; i-- > 0;)
                p[i] = p[i + 1] + DirectionOr(p[i] - p[i + 1], -restDir) * scratchLengths_[i];
            p[0] = root;
            for (size_t i = 0; i < n; ++i)
                p[i + 1] = p[i] + DirectionOr(p[i + 1] - p[i], restDir) * scratchLengths_[i];
        }
        // Each inner joint turns about the line of its neighbours towards the pole.
        if (Transform* pl = pole.get()) {
            const Vector3 polePos = pl->position();
            // Turning a joint about the line through its neighbours keeps its distance to both, so
            // no bone length changes and the end stays put. A joint or pole on that line gives no
            // angle and is skipped.
            for (size_t i = 1; i < n; ++i) {
                const Vector3 axis = p[i + 1] - p[i - 1];
                if (glm::dot(axis, axis) < 1e-10f) continue;
                const Vector3 ax = glm::normalize(axis);
                Vector3 toJoint = p[i] - p[i - 1];
                Vector3 toPole = polePos - p[i - 1];
                toJoint -= ax * glm::dot(toJoint, ax);
                toPole -= ax * glm::dot(toPole, ax);
                if (glm::dot(toJoint, toJoint) < 1e-10f || glm::dot(toPole, toPole) < 1e-10f)
                    continue;
                const float angle = engine::SignedAngle(toJoint, toPole, ax);
                p[i] = p[i - 1] + engine::AngleAxis(angle, ax) * (p[i] - p[i - 1]);
            }
        }
    }

    // Top first: the turns before have already brought bone i to its solved point, so aiming it at
    // the next point places its child there.
    for (size_t i = 0; i < n; ++i) {
        Transform* child = i + 1 < n ? bones[i + 1] : transform();
        Aim(bones[i], child->position(), p[i + 1]);
    }
}

}  // namespace platform

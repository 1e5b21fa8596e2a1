/*
 * Runs the chain and look solvers of an engine in an order that follows the hierarchy, and holds
 * the rotation helper both kinds use. Solvers are kept as plain pointers, so each must be removed
 * before it dies. Every run recomputes the sort keys, sorts the entries and then solves the active
 * ones, so bones turned higher up are settled before solvers further down read their positions.
 */
#include "platform/ik/ik_system.h"

#include <cmath>

#include "engine/core/transform.h"
#include "platform/ik/ik_chain_solver.h"
#include "platform/ik/ik_look_solver.h"

namespace platform {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

Quaternion PreciseFromTo(Vector3 from, Vector3 to) {
    const float lf = glm::length(from);
    const float lt = glm::length(to);
    // Written as negated comparisons so that NaN lengths also end in identity.
    if (!(lf > 1e-12f) || !(lt > 1e-12f) || !std::isfinite(lf) || !std::isfinite(lt))
        return Quaternion(1, 0, 0, 0);
    const Vector3 a = from / lf;
    const Vector3 b = to / lt;
    const float d = glm::dot(a, b);
    // For opposite directions the cross product and 1 + d both approach zero, leaving no usable
    // axis below.
    if (d < -1.f + 1e-6f) {
        // Half a turn about any axis across `from`.
        Vector3 axis = glm::cross(engine::Vec3::right, a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(engine::Vec3::up, a);
        axis = glm::normalize(axis);
        return Quaternion(0.f, axis.x, axis.y, axis.z);
    }
    const Vector3 c = glm::cross(a, b);
    // 1 + d and the cross product are in the ratio of the half angle's cosine and sine. At 90
    // degrees this is (1, c) with c of length 1, which normalises to a half angle of 45.
    return glm::normalize(Quaternion(1.f + d, c.x, c.y, c.z));
}

namespace {

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
        ++d;
    return d;
}

}  // namespace

IkSystem::IkSystem(engine::Engine& engine) : engine_(engine) {
    // The handler captures `this`, so the destructor has to unregister it.
    handler_ = engine.AddPhaseHandler(engine::FramePhase::IK, [this](float) { Run(); });
}

IkSystem::~IkSystem() {
    engine_.RemovePhaseHandler(handler_);
}

IkSystem* IkSystem::Of(engine::Engine* engine) {
    if (!engine) return nullptr;
    return &engine->GetOrAddService<IkSystem>(*engine);
}

void IkSystem::Add(IkChainSolver* chain) {
    Entry e;
    e.chain = chain;
    e.serial = ++serial_;
    entries_.push_back(e);
}

void IkSystem::Add(IkLookSolver* look) {
    Entry e;
    e.look = look;
    e.serial = ++serial_;
    entries_.push_back(e);
}

void IkSystem::Remove(IkChainSolver* chain) {
    // Look entries hold a null chain, so a null argument would remove them; the other overload
    // mirrors this.
    std::erase_if(entries_, [chain](const Entry& e) { return e.chain == chain; });
}

void IkSystem::Remove(IkLookSolver* look) {
    std::erase_if(entries_, [look](const Entry& e) { return e.look == look; });
}

void IkSystem::UpdateOrder() {
    // A chain ranks by the depth of the highest bone it turns; a look solver right after the
    // chain on its own bone, or at its bone's depth without one.
    for (Entry& e : entries_) {
        if (e.chain) {
            Transform* top = e.chain->transform();
            for (int i = 1; i <= e.chain->chainLength; ++i) {
                Transform* b = e.chain->ChainBone(i);
                if (!b) break;
                top = b;
            }
            // A chain of two on a bone at depth 5 turns bones down from depth 3 and gets key 3.
            // Its look solver gets 3.5, before any chain with key 4.
            e.key = static_cast<float>(Depth(top));
        } else {
            const auto* chain = e.look->gameObject()->GetComponent<IkChainSolver>();
            if (chain) {
                Transform* top = chain->transform();
                for (int i = 1; i <= chain->chainLength; ++i) {
                    Transform* b = chain->ChainBone(i);
                    if (!b) break;
                    top = b;
                }
                e.key = static_cast<float>(Depth(top)) + 0.5f;
            } else {
                e.key = static_cast<float>(Depth(e.look->transform()));
            }
        }
    }
    // Insertion sort: the order rarely changes, so this is linear and allocates nothing.
    for (size_t i = 1; i < entries_.size(); ++i) {
        Entry moving = entries_[i];
        size_t j = i;
        // Equal keys fall back to the serial, so solvers of the same rank run in the order they
        // joined.
        while (j > 0 &&
               (entries_[j - 1].key > moving.key ||
                (entries_[j - 1].key == moving.key && entries_[j - 1].serial > moving.serial))) {
            entries_[j] = entries_[j - 1];
            --j;
        }
        entries_[j] = moving;
    }
}

void IkSystem::Run() {
    UpdateOrder();
    // Solve must not add or remove solvers, as that would invalidate this loop over `entries_`.
    for (const Entry& e : entries_) {
        if (e.chain) {
            if (e.chain->isActiveAndEnabled()) e.chain->Solve();
        } else if (e.look->isActiveAndEnabled()) {
            e.look->Solve();
        }
    }
}

}  // namespace platform

/*
 * Prepares a tower for one visit and breaks it. SetupTower chooses the current part, hides those
 * below it and has PreparePart cut the fragments; BreakTower later bursts these sets by their
 * position in preparedParts, so the setup has to come first. A break leaves currentPart as it is,
 * and SetupTower sets it from the break count.
 */
#include "fight/tower/tower.h"

#include <algorithm>
#include <string>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "platform/fracture/mesh_fracture.h"

namespace fight {

using engine::GameObject;
using engine::Vector3;

void Tower::SetupTower(int breakCount) {
    const int count = partCount();
    if (count == 0) {
        engine::Debug::LogWarning("Tower " + name() + " has no parts to set up");
        preparedParts.clear();
        return;
    }
    // The count comes from saved progress: keep it on a part that exists.
    const int part = std::clamp(breakCount, 0, count - 1);
    // With five parts, a count of 7 becomes 4 and -1 becomes 0.
    if (part != breakCount)
        engine::Debug::LogWarning("Tower " + name() + ": break count " +
                                  std::to_string(breakCount) + " is out of range; using " +
                                  std::to_string(part));
    currentPart = part;
    // A tower can be set up again, so the pieces and effects of the previous round go first.
    for (FragmentSet& set : preparedParts)
        if (set.root) engine::Object::Destroy(set.root.get());
    preparedParts.clear();
    for (auto& effect : crashEffects_)
        if (effect) engine::Object::Destroy(effect.get());
    crashEffects_.clear();

    // Parts hidden by an earlier break or setup may have to stand now, so all go on before the
    // lower ones go off. With currentPart 2, parts 0 and 1 end up hidden.
    for (auto& p : parts)
        if (p) p->SetActive(true);
    for (int i = 0; i < currentPart; ++i)
        if (parts[i]) parts[i]->SetActive(false);

    // A missing part still adds an empty set, which keeps element 1 tied to the part above.
    preparedParts.push_back(PreparePart(currentPart));
    if (currentPart < count - 1) preparedParts.push_back(PreparePart(currentPart + 1));
}

FragmentSet Tower::PreparePart(int part) {
    FragmentSet set;
    GameObject* object = parts[part].get();
    if (!object) {
        engine::Debug::LogWarning("Tower " + name() + ": part " + std::to_string(part) +
                                  " is missing");
        return set;
    }
    auto* fracture = object->GetOrAddComponent<platform::MeshFracture>();
    // The component may be left from an earlier setup, so its old fragments are dropped before the
    // new cut.
    fracture->DeleteFragments();
    fracture->SetInnerMaterial(fragmentInnerMateral);
    const auto& made = fracture->FractureNow();
    set.fragments.assign(made.begin(), made.end());
    if (!set.fragments.empty() && set.fragments.front()) {
        engine::Transform* holder = set.fragments.front()->transform()->parent();
        if (holder) set.root = holder->gameObject();
    }
    if (set.root) set.root->SetActive(false);
    return set;
}

Vector3 Tower::GetTargetPoint(bool perfect) const {
    // Uses the same test as BreakTower, so the aim and the burst agree: of three parts, a perfect
    // shot at part 1 aims at part 2, and one at part 2 stays there.
    if (perfect && currentPart < partCount() - 1) return GetPartCenter(currentPart + 1);
    return GetPartCenter(currentPart);
}

void Tower::BreakTower(bool perfect) {
    if (onBreak) onBreak.Invoke();
    // BurstPart indexes the parts unchecked, so the range is tested here, after the event has been
    // raised.
    if (currentPart < 0 || currentPart >= partCount()) return;
    if (!preparedParts.empty()) BurstPart(currentPart, preparedParts[0]);
    if (perfect && currentPart < partCount() - 1 && preparedParts.size() > 1)
        BurstPart(currentPart + 1, preparedParts[1]);
}

void Tower::BurstPart(int part, FragmentSet& set) {
    const Vector3 centre = GetPartCenter(part);
    if (parts[part]) parts[part]->SetActive(false);
    // The pieces are shown before the loop pushes them. Each impulse has a random direction and a
    // length of at most crashPower.
    if (set.root) set.root->SetActive(true);
    for (const auto& ref : set.fragments) {
        GameObject* fragment = ref.get();
        if (!fragment || fragment->destroyRequested()) continue;
        auto* body = fragment->GetOrAddComponent<engine::Rigidbody>();
        body->AddForce(engine::Random::insideUnitSphere() * crashPower, engine::ForceMode::Impulse);
        fragment->GetOrAddComponent<engine::MeshCollider>()->SetConvex(true);
    }
    if (crashEffect.valid())
        crashEffects_.emplace_back(
            crashEffect.Instantiate(centre, engine::Quaternion(1, 0, 0, 0), transform()));
}

Vector3 Tower::GetPartCenter(int part) const {
    // An index out of range or an empty slot answers with the tower's own position, so an empty
    // tower still gives a target.
    if (part < 0 || part >= partCount() || !parts[part]) return transform()->position();
    if (auto* renderer = parts[part]->GetComponentInChildren<engine::Renderer>(true))
        return renderer->bounds().center;
    return parts[part]->transform()->position();
}

}  // namespace fight

/*
 * Stores a fighter's pose as a list of local positions and puts it back, either at once or blended
 * over time. RecordPose fills the list, and ApplyPose either writes it straight to the transforms
 * or hands over to the Animate coroutine. Animate first captures where the targets stand, in
 * members that LerpTargets then reads on every step. Entry 0 belongs to the body and is handled
 * apart from the targets, which is why target indexes are shifted by one throughout.
 */
#include "fight/posing/pose_editor.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "fight/fighter/posable_actor.h"
#include "platform/ik/ik_chain_solver.h"

namespace fight {

using engine::Transform;
using engine::Vector3;

Transform* PoseEditor::TargetsOf(const PosableActor* fighter) {
    if (!fighter) return nullptr;
    Transform* model = fighter->transform()->Find("Model");
    return model ? model->Find("Targets") : nullptr;
}

PosableActor* PoseEditor::Resolve(PosableActor* fighter) const {
    return fighter ? fighter : GetComponentInParent<PosableActor>(true);
}

// The extra entry is the body's, so eight targets call for nine positions. A mismatch is only
// reported; the callers do their own bounds checks and carry on.
void PoseEditor::WarnIfMismatched(size_t targetCount) const {
    if (positions.size() == targetCount + 1) return;
    engine::Debug::LogWarning("PoseEditor " + name() + ": the pose has " +
                              std::to_string(positions.size()) + " entries for " +
                              std::to_string(targetCount) +
                              " targets; only the entries present on both sides are applied");
}

void PoseEditor::RecordPose(PosableActor* fighter) {
    fighter = Resolve(fighter);
    if (!fighter) {
        engine::Debug::LogWarning("PoseEditor " + name() + ": no fighter to record");
        return;
    }
    Transform* t = TargetsOf(fighter);
    Transform* body = fighter->bodyControl.Part.get();
    if (!t || !body) {
        engine::Debug::LogWarning("PoseEditor " + name() + ": the fighter has no " +
                                  (t ? "body part" : "Model/Targets") + "; nothing recorded");
        return;
    }
    // Reached only once both the targets and the body are found, so a failed recording leaves the
    // earlier pose as it was.
    positions.assign(static_cast<size_t>(t->childCount()) + 1, Vector3(0.f));
    positions[0] = body->localPosition();
    for (int i = 0; i < t->childCount(); ++i)
        positions[static_cast<size_t>(i) + 1] = t->GetChild(i)->localPosition();
}

void PoseEditor::ApplyPose(PosableActor* fighter, bool animated, float time,
                           std::function<void()> callback) {
    fighter = Resolve(fighter);
    if (!fighter) {
        engine::Debug::LogWarning("PoseEditor " + name() + ": no fighter to apply the pose to");
        return;
    }
    // The feet take their targets' rotation unless the pose keeps their own.
    for (ActorControlSet* foot : {&fighter->footLeftControl, &fighter->footRightControl})
        if (platform::IkChainSolver* ik = foot->PartIK.get()) ik->endRotation = !footRotation;

    // The foot setting above applies to both modes and takes effect immediately, even when the
    // positions are blended.
    if (animated) {
        StartCoroutine(Animate(fighter, time, std::move(callback)));
        return;
    }
    Transform* t = TargetsOf(fighter);
    const size_t count = t ? static_cast<size_t>(t->childCount()) : 0;
    WarnIfMismatched(count);
    if (Transform* body = fighter->bodyControl.Part.get(); body && !positions.empty())
        body->SetLocalPosition(positions[0]);
    // The bound on `count` also covers a missing Targets object: `count` is then 0 and `t` is
    // never dereferenced.
    for (size_t i = 1; i < positions.size() && i - 1 < count; ++i)
        t->GetChild(static_cast<int>(i - 1))->SetLocalPosition(positions[i]);
    if (callback) callback();
}

// Target `index` starts from startPositions[index] but ends at positions[index + 1], because the
// start list has no body entry. Indexes that lack a child, a start or an end are skipped, so a
// short pose moves what it can.
void PoseEditor::LerpTargets(float t, std::initializer_list<int> indexes) {
    Transform* parent = targets.get();
    if (!parent) return;
    for (int index : indexes) {
        const size_t i = static_cast<size_t>(index);
        if (index >= parent->childCount() || i >= startPositions.size() ||
            i + 1 >= positions.size())
            continue;
        parent->GetChild(index)->SetLocalPosition(
            engine::Lerp(startPositions[i], positions[i + 1], t));
    }
}

engine::Routine PoseEditor::Animate(engine::Ref<PosableActor> fighter, float time,
                                    std::function<void()> callback) {
    targets = TargetsOf(fighter.get());
    Transform* parent = targets.get();
    WarnIfMismatched(parent ? static_cast<size_t>(parent->childCount()) : 0);
    engine::Ref<Transform> bodyPart = fighter->bodyControl.Part;
    const Vector3 bodyStart = bodyPart ? bodyPart->localPosition() : Vector3(0.f);
    startPositions.clear();
    if (parent)
        for (int i = 0; i < parent->childCount(); ++i)
            startPositions.push_back(parent->GetChild(i)->localPosition());
    const bool hasBody = !positions.empty();
    float elapsed = 0;
    // A time of zero or less skips the loop, which also avoids dividing by zero, and the pose
    // lands directly. With a time of 0.5 and 0.1 elapsed, t is 0.2.
    while (elapsed < time) {
        const float t = elapsed / time;
        if (bodyPart && hasBody)
            bodyPart->SetLocalPosition(engine::Lerp(bodyStart, positions[0], t));
        // These five calls cover children 0 to 7 once each with the same t, so all the targets
        // move in step.
        LerpTargets(t, {0, 7});
        LerpTargets(t, {5});
        LerpTargets(t, {6});
        LerpTargets(t, {1, 3});
        LerpTargets(t, {2, 4});
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends without a step at t = 1, so the exact end pose is written here before the
    // callback runs.
    if (bodyPart && hasBody) bodyPart->SetLocalPosition(positions[0]);
    LerpTargets(1, {0, 7});
    LerpTargets(1, {5});
    LerpTargets(1, {6});
    LerpTargets(1, {1, 3});
    LerpTargets(1, {2, 4});
    if (callback) callback();
}

}  // namespace fight

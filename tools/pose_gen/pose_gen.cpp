// Writes the fighters' stage poses: each pose is a handful of moves of the rig's handles in the
// fighter's own frame (forward +z, up +y), made through the limb controls so that every handle
// ends within the reach of its limb, then recorded by the rig's pose recorder.
//
//   pose_gen <assets folder>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content/fighter/pose_table.h"
#include "content/fighter/stick_figure.h"
#include "engine/animation/animator.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "fight/fighter/posable_actor.h"
#include "fight/posing/pose_editor.h"

namespace {

using engine::Vector3;

class Fighter : public fight::PosableActor {};

// A move in the fighter's side plane: forward (z) and up (y), from the rest place.
struct Move {
    float forward = 0, up = 0;
};

struct Spec {
    const char* name;
    Move body, head, look, handL, handR, footL, footR;
    // The hand ends' direction on their dial, degrees from forward towards up; NaN keeps rest.
    float dialL = NAN, dialR = NAN;
    bool footRotation = false;
};

// The poses the stages use. Enemies stand at x = 4 facing the player; the player's strike
// poses reach forward with the weapon hand.
const Spec kSpecs[] = {
    // Standing, as every fighter is built into a stage.
    {"stand", {}, {}, {}, {}, {}, {}, {}},
    // Enemy guards: the weapon held high, low, or pushed forward; the body stays open.
    {"guard_high",
     {0, -0.05f},
     {0.05f, -0.05f},
     {0.3f, 0},
     {0.15f, 0.25f},
     {0.1f, 0.6f},
     {0.2f, 0},
     {-0.2f, 0},
     120,
     100},
    {"guard_low",
     {-0.05f, -0.15f},
     {0, -0.15f},
     {0.3f, -0.1f},
     {0.2f, 0.1f},
     {0.3f, -0.1f},
     {0.3f, 0},
     {-0.25f, 0},
     60,
     -30},
    {"lunge",
     {0.1f, -0.12f},
     {0.15f, -0.12f},
     {0.4f, -0.1f},
     {-0.1f, 0.1f},
     {0.25f, 0.35f},
     {0.35f, 0.05f},
     {-0.3f, 0},
     90,
     30},
    {"brace",
     {-0.1f, -0.2f},
     {-0.08f, -0.2f},
     {0.3f, -0.2f},
     {0.1f, 0.5f},
     {0, 0.55f},
     {0.25f, 0},
     {-0.3f, 0},
     150,
     150},
    // Several-enemy layouts.
    {"vip_a",
     {0, -0.05f},
     {0.05f, 0},
     {0.3f, 0},
     {0.1f, 0.3f},
     {0.2f, 0.5f},
     {0.15f, 0},
     {-0.15f, 0},
     100,
     80},
    {"vip_b",
     {0.05f, -0.1f},
     {0.1f, -0.1f},
     {0.3f, -0.1f},
     {0.2f, 0.15f},
     {0.3f, 0.2f},
     {0.25f, 0},
     {-0.2f, 0},
     45,
     20},
    {"vip_c",
     {-0.05f, 0},
     {0, 0.02f},
     {0.3f, 0.1f},
     {0, 0.55f},
     {0.05f, 0.6f},
     {0.1f, 0},
     {-0.1f, 0},
     160,
     140},
    // The boss: one stance per round, each more threatening.
    {"boss_1",
     {0, -0.05f},
     {0.05f, -0.05f},
     {0.3f, 0},
     {0.2f, 0.2f},
     {0.15f, 0.55f},
     {0.2f, 0},
     {-0.2f, 0},
     90,
     110},
    // Round 2 crouches with the sword raised overhead, leaving the body open to a low strike.
    {"boss_2",
     {0, -0.2f},
     {0.05f, -0.2f},
     {0.4f, -0.15f},
     {0.15f, 0.4f},
     {0.05f, 0.6f},
     {0.25f, 0},
     {-0.3f, 0},
     140,
     165},
    {"boss_3",
     {-0.05f, -0.25f},
     {0, -0.25f},
     {0.4f, -0.2f},
     {0.1f, 0.45f},
     {0.05f, 0.6f},
     {0.3f, 0},
     {-0.35f, 0},
     150,
     160},
    // The player: a gun held straight ahead.
    {"gun", {}, {0.05f, 0}, {0.4f, 0}, {0, 0}, {0.45f, 0.45f}, {0.1f, 0}, {-0.1f, 0}, NAN, 0},
    // The player's strikes: the weapon hand reaching forward at chest height, and the same
    // crouched low to pass under a bar. The feet are held a little above the floor: the run
    // carries the body low, and feet set below it would push the runner off the ground.
    {"strike",
     {0.05f, -0.05f},
     {0.1f, -0.05f},
     {0.4f, 0},
     {-0.15f, 0.1f},
     {0.5f, 0.35f},
     {0.3f, 0.12f},
     {-0.3f, 0.12f},
     NAN,
     10},
    {"strike_low",
     {0.1f, -0.35f},
     {0.25f, -0.4f},
     {0.6f, -0.4f},
     {-0.1f, -0.2f},
     {0.5f, -0.05f},
     {0.3f, 0.12f},
     {-0.35f, 0.12f},
     NAN,
     0},
};

// Drags a control's handle to rest + move (in the fighter's frame), clamped by the control.
void Drag(fight::ActorControlSet& c, engine::Transform* fighter, Vector3 restLocal, Move m) {
    engine::Transform* handle = c.Handle.get();
    if (!handle) return;
    const Vector3 goal = fighter->TransformPoint(restLocal + Vector3(0, m.up, m.forward));
    c.DragHandle(goal - handle->position());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pose_gen <assets folder>\n");
        return 2;
    }
    engine::Engine engine;
    engine::HeadlessBackend backend(engine);
    content::StickFigure figure = content::StickFigureBuilder::Build("Fighter");
    figure.root->transform()->SetLocalEulerAngles({0, 90, 0});
    auto* fighter = figure.root->AddComponent<Fighter>();
    figure.animator->SetEnabled(false);
    content::StickFigureBuilder::ConfigureControls(*fighter, figure);
    for (fight::ActorControlSet* c : fighter->controls())
        c->Init(fighter);
    engine.Step(1.f / 60.f);
    fight::PoseEditor* rest = figure.poseEditor.get();
    rest->RecordPose(fighter);

    std::string out = "# Written by tools/pose_gen from the stick figure; do not edit by hand.\n";
    for (const Spec& spec : kSpecs) {
        rest->ApplyPose(fighter, false, 0);
        engine.Step(1.f / 60.f);
        const auto& r = rest->positions;                         // body, then the eight targets
        engine::Transform* fighterFrame = figure.targets.get();  // the frame poses are kept in
        Drag(fighter->bodyControl, fighterFrame, r[0], spec.body);
        Drag(fighter->footLeftControl, fighterFrame, r[6], spec.footL);
        Drag(fighter->footRightControl, fighterFrame, r[7], spec.footR);
        Drag(fighter->headControl, fighterFrame, r[1], spec.head);
        Drag(fighter->neckControl, fighterFrame, r[8], spec.look);
        Drag(fighter->handLeftControl, fighterFrame, r[2], spec.handL);
        Drag(fighter->handRightControl, fighterFrame, r[3], spec.handR);
        for (fight::ActorControlSet* c : fighter->controls())
            c->UpdateControl();
        engine.Step(1.f / 60.f);
        // Hand ends on their dial around the solved wrists.
        struct Dial {
            fight::ActorControlSet* control;
            float degrees;
        };
        for (Dial d : {Dial{&fighter->handEndLeftControl, spec.dialL},
                       Dial{&fighter->handEndRightControl, spec.dialR}}) {
            if (std::isnan(d.degrees) || !d.control->Handle || !d.control->Center) continue;
            const float a = d.degrees * 3.14159265f / 180.f;
            const float radius = d.control->MaxLength;
            const Vector3 center =
                fighterFrame->InverseTransformPoint(d.control->Center->position());
            const Vector3 goal = fighterFrame->TransformPoint(
                center + Vector3(0, std::sin(a) * radius, std::cos(a) * radius));
            d.control->DragHandle(goal - d.control->Handle->position());
        }
        for (fight::ActorControlSet* c : fighter->controls())
            c->UpdateControl();
        engine.Step(1.f / 60.f);
        auto* recorder = engine::GameObject::Create(spec.name)->AddComponent<fight::PoseEditor>();
        recorder->RecordPose(fighter);
        content::PoseData data{recorder->positions, spec.footRotation};
        out += content::PoseTable::Format(spec.name, data) + "\n";
    }
    const std::string path = std::string(argv[1]) + "/poses/poses.txt";
    std::ofstream file(path);
    file << out;
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %zu poses to %s\n", std::size(kSpecs), path.c_str());
    return 0;
}

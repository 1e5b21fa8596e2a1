// Writes the stick figure's animation clips: poses as joint angles in the fighter's side plane,
// turned into local bone rotations over the rig's rest pose.
//
// Every angle turns its bone about the fighter's depth axis (x), relative to its parent, so
// angles add up along a limb. Positive turns a hanging limb backwards and an upright one
// forwards. Arms are given as their absolute forward angle from hanging straight down ("a",
// 90 = straight ahead); legs and spine as offsets from the rest pose.
//
//   clip_gen <assets folder>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/fighter/stick_figure.h"
#include "engine/animation/animation_clip.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kPi = 3.14159265f;

struct Pose {
    std::map<std::string, float> angle;  // degrees about the depth axis
    Vector3 root{0, 1.0f, 0};            // Root_M's position in the fighter's frame
};

// The rest arm angles: the left arm hangs 20 degrees forward, the right 20 back.
float ArmTurn(bool left, float forward) {
    return -(forward - (left ? 20.f : -20.f));
}

void Arms(Pose& p, float left, float leftElbow, float right, float rightElbow) {
    p.angle["Shoulder_L"] = ArmTurn(true, left);
    p.angle["Elbow_L"] = -leftElbow;  // elbows bend the forearm forwards
    p.angle["Shoulder_R"] = ArmTurn(false, right);
    p.angle["Elbow_R"] = -rightElbow;
}

// Legs as forward swing of the thigh from straight down and knee bend.
void Legs(Pose& p, float left, float leftKnee, float right, float rightKnee) {
    p.angle["Hip_L"] = -(left - 8.f);
    p.angle["Knee_L"] = leftKnee;
    p.angle["Hip_R"] = -(right + 8.f);
    p.angle["Knee_R"] = rightKnee;
}

struct Keyed {
    float time;
    Pose pose;
};

// `movesRoot`: the clip also places Root_M. Idle does not, so that the body stays where the
// player drags it while posing.
engine::AnimationClip MakeClip(const std::string& name, float length, bool loop,
                               const std::vector<Keyed>& keys, bool movesRoot = true) {
    const auto& bones = content::StickBones();
    std::map<std::string, Quaternion> world, restLocal;
    std::map<std::string, Vector3> depthAxis;
    for (const content::StickBone& b : bones) {
        const Quaternion r = content::StickBoneRotation(b);
        world[b.name] = r;
        const Quaternion parent = b.parent ? world[b.parent] : engine::QuatIdentity();
        restLocal[b.name] = engine::Normalized(engine::Inverse(parent) * r);
        depthAxis[b.name] = engine::Normalized(engine::Inverse(r) * Vector3(1, 0, 0));
    }
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    for (const content::StickBone& b : bones) {
        engine::BoneTrack track;
        track.bone = b.name;
        for (const Keyed& k : keys) {
            auto it = k.pose.angle.find(b.name);
            const float deg = it == k.pose.angle.end() ? 0.f : it->second;
            track.rotations.push_back(
                {k.time, engine::Normalized(restLocal[b.name] *
                                            engine::AngleAxis(deg, depthAxis[b.name]))});
            if (movesRoot && std::string_view(b.name) == "Root_M")
                track.positions.push_back({k.time, k.pose.root});
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

// Samples `pose(t)` every `step` seconds over `length` (both ends included).
std::vector<Keyed> Sampled(float length, float step, const std::function<Pose(float)>& pose) {
    std::vector<Keyed> keys;
    const int n = static_cast<int>(std::round(length / step));
    for (int i = 0; i <= n; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(n);
        keys.push_back({t, pose(t)});
    }
    return keys;
}

Pose Idle(float t) {
    Pose p;
    const float s = std::sin(2 * kPi * t / 2.f);
    p.angle["Chest_M"] = 2 * s;
    p.angle["Spine1_M"] = 1.5f * s;
    Arms(p, 20 + 3 * s, 10, -20 - 3 * s, 10);
    return p;
}

Pose Run(int variant, float t) {
    Pose p;
    const float ph = 2 * kPi * t / 0.6f;
    const float s = std::sin(ph);
    Legs(p, 35 * s, 20 + 50 * (0.5f - 0.5f * std::cos(ph + 0.8f)), -35 * s,
         20 + 50 * (0.5f - 0.5f * std::cos(ph + 0.8f + kPi)));
    p.angle["Spine1_M"] = 12;
    p.angle["Neck_M"] = -6;
    p.root = {0, 0.95f + 0.03f * std::cos(2 * ph), 0};
    switch (variant) {
        case 0:
            Arms(p, -35 * s, 70, 35 * s, 70);
            break;  // dagger
        case 1:
            Arms(p, -30 - 15 * s, 60, 70, 10);
            break;  // rapier held out
        case 2:
            Arms(p, 60, 90, 30 * s, 70);
            break;  // shield up in front
        case 3:
            Arms(p, -30 * s, 60, 40, 80);
            break;  // one-handed, raised
        default:
            Arms(p, 50 + 5 * s, 60, 50 + 5 * s, 60);
            break;  // two-handed
    }
    return p;
}

Pose Crouch() {
    Pose p;
    Legs(p, 30, 60, 30, 60);
    p.angle["Spine1_M"] = 15;
    Arms(p, -20, 30, -20, 30);
    p.root = {0, 0.9f, 0};
    return p;
}

std::vector<engine::AnimationClip> AllClips() {
    std::vector<engine::AnimationClip> clips;
    clips.push_back(MakeClip("Idle", 2.f, true, Sampled(2.f, 0.25f, Idle), false));
    for (int v = 0; v < 5; ++v)
        clips.push_back(MakeClip("Run" + std::to_string(v), 0.6f, true,
                                 Sampled(0.6f, 0.05f, [v](float t) { return Run(v, t); })));
    {
        Pose up;
        Legs(up, 0, 5, -10, 10);
        Arms(up, 160, 10, 150, 10);
        Pose tuck;
        Legs(tuck, 60, 90, 50, 100);
        Arms(tuck, 120, 30, 110, 40);
        tuck.angle["Spine1_M"] = 10;
        clips.push_back(MakeClip("Jump", 0.5f, false, {{0, Crouch()}, {0.15f, up}, {0.5f, tuck}}));
    }
    {
        Pose hit;
        hit.angle["Spine1_M"] = -20;
        hit.angle["Neck_M"] = -15;
        Arms(hit, 60, 30, 70, 40);
        Legs(hit, 15, 20, -5, 10);
        Pose down;
        down.angle["Root_M"] = -85;
        down.angle["Neck_M"] = -10;
        Legs(down, 20, 30, 5, 15);
        Arms(down, 150, 20, 130, 30);
        down.root = {0, 0.2f, -0.3f};
        clips.push_back(MakeClip("Death", 1.f, false, {{0, Pose{}}, {0.3f, hit}, {1.f, down}}));
    }
    clips.push_back(MakeClip("Dance", 1.f, true, Sampled(1.f, 0.0625f, [](float t) {
                                 Pose p;
                                 const float s = std::sin(2 * kPi * t);
                                 const float bob = 0.5f - 0.5f * std::cos(4 * kPi * t);
                                 Arms(p, 150 + 20 * s, 20, 30 - 20 * s, 60);
                                 Legs(p, 10 * s, 25 * bob, -10 * s, 25 * bob);
                                 p.angle["Neck_M"] = 10 * std::sin(4 * kPi * t);
                                 p.angle["Chest_M"] = 6 * s;
                                 p.root.y = 1.0f - 0.04f * bob;
                                 return p;
                             })));
    {
        Pose leap;
        leap.angle["Spine1_M"] = -30;
        Legs(leap, -10, 10, -20, 15);
        Arms(leap, -60, 10, -50, 10);
        Pose tucked;
        tucked.angle["Root_M"] = -40;
        Legs(tucked, 70, 100, 60, 110);
        Arms(tucked, 90, 60, 80, 60);
        clips.push_back(
            MakeClip("BackJump", 0.6f, false, {{0, Crouch()}, {0.2f, leap}, {0.6f, tucked}}));
    }
    clips.push_back(MakeClip("Cry", 1.2f, true, Sampled(1.2f, 0.1f, [](float t) {
                                 Pose p;
                                 const float shake = 4 * std::sin(2 * kPi * t * 2.5f);
                                 p.angle["Spine1_M"] = 10;
                                 p.angle["Chest_M"] = 5 + shake * 0.5f;
                                 p.angle["Neck_M"] = 25;
                                 p.angle["Head_M"] = 15;
                                 Arms(p, 140 + shake, 150, 140 - shake, 150);
                                 return p;
                             })));
    {
        Pose sit;
        Legs(sit, 90, 90, 85, 95);
        Arms(sit, 10, 40, 5, 40);
        sit.angle["Spine1_M"] = 5;
        sit.root = {0, 0.55f, -0.15f};
        clips.push_back(MakeClip("Sitdown", 0.6f, false, {{0, Pose{}}, {0.6f, sit}}));
    }
    return clips;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: clip_gen <assets folder>\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/animation/stick_figure.clip";
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "clip_gen: cannot write %s\n", path.c_str());
        return 1;
    }
    out << "# The stick figure's clips, written by tools/clip_gen; do not edit by hand.\n";
    out << engine::AnimationClip::Write(AllClips());
    std::printf("clip_gen: wrote %s\n", path.c_str());
    return out.good() ? 0 : 1;
}

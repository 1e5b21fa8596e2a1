// The stage content: the stage, pose and camera tables parse with warnings (never throwing),
// the shipped tables hold what the level controller expects, the poses are the rig's own (they
// solve and record back to themselves), and each template builds the scenery and layouts its
// table describes.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/fighter/pose_table.h"
#include "content/fighter/stick_figure.h"
#include "content/level/camera_presets.h"
#include "content/level/stage_builder.h"
#include "content/level/stage_table.h"
#include "engine/animation/animator.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "fight/data/resource_manager.h"
#include "fight/fighter/posable_actor.h"
#include "fight/level/boss_stage_info.h"
#include "fight/level/stage.h"
#include "fight/level/vip_stage_info.h"
#include "fight/posing/pose_editor.h"
#include "fight/props/destruction.h"
#include "fight/props/jump_area.h"
#include "fight/props/pendulum.h"

namespace {

using namespace engine;
using content::CameraPresets;
using content::PoseTable;
using content::StageBuilder;
using content::StageTable;
using fight::StageType;

// Tests stage content at three depths: short tables parsed from strings, the shipped tables
// cross-checked against each other, and the live objects built from them. The pose test puts the
// bare Fighter on a stick figure, applies a pose, steps the engine so the limbs solve, then
// records it back. The template test hands one shared Sources object to the builder and reads its
// expectations from the same rows. LogCapture lets a test count parser warnings, since bad input
// raises no exception.
class Fighter : public fight::PosableActor {};

class StageContentTest : public ::testing::Test {
protected:
    Engine engine_;
    // The backend takes a reference to engine_, so engine_ must stay declared above it: members
    // are built in this order and destroyed in reverse.
    HeadlessBackend backend_{engine_};
};

TEST_F(StageContentTest, BadLinesOfTheStageTableAreWarningsAndSkipped) {
    LogCapture log;
    // A bad line is either dropped whole or kept with the bad field reset. The first theme goes
    // because of its x, which leaves one theme whose ground is 0.5. The castle block stays, and
    // inside it a skybox of -3 becomes 0 while the obstacle row is refused.
    const StageTable t = StageTable::Parse(R"(
theme 1 0 0  0 1 0  0 0 1  1 1 x
theme 1 0 0  0 1 0  0 0 1  0.5 0.5 0.5
obstacle 1 2 3 4
stage castle broken
  skybox -3
  weapons 1
  obstacle 1 2 nan 4
  item 2 1 -4
  step 1 1 1 1 1 1
  sequence
  step 0.5 1 6 10 -30 0
  step -1 1 6 10 -30 0 1 2 3
  ground 5 1
  flying 1 2
stage boss second
  bosspose boss_1
)");
    ASSERT_EQ(t.themes.size(), 1u);
    EXPECT_EQ(t.themes[0].ground.r, 0.5f);
    ASSERT_EQ(t.normal.size(), 1u);  // the unknown kind reads as normal
    const auto& s = t.normal[0];
    EXPECT_EQ(s.name, "broken");
    EXPECT_EQ(s.skybox, 0);
    // The field holds -2 when no weapons row has been accepted, so a short row must not store its
    // first value before the second is found missing.
    EXPECT_EQ(s.weaponLeft, -2);  // "weapons 1" lacks a field
    // Standard float parsers accept the text nan, so the table has to refuse it itself; ordered
    // comparisons with a NaN coordinate would all be false.
    EXPECT_TRUE(s.obstacles.empty());
    ASSERT_EQ(s.items.size(), 1u);
    EXPECT_EQ(s.items[0].links, 0);
    ASSERT_EQ(s.sequences.size(), 1u);
    // Three step rows stand in the block but two count: the first comes before the sequence row
    // and has nowhere to go.
    ASSERT_EQ(s.sequences[0].size(), 2u);
    EXPECT_EQ(s.sequences[0][1].time, 0.f);
    // The last three of a step's nine numbers are the offset. They may be left out, as in the
    // six-number step before this one.
    EXPECT_EQ(s.sequences[0][1].view.Offset, Vector3(1, 2, 3));
    // The range 5 to 1 is refused as a whole, so groundFrom keeps -15 and does not become 5.
    EXPECT_EQ(s.groundFrom, -15.f);
    ASSERT_EQ(t.boss.size(), 1u);  // a block left open ends with the file
    EXPECT_EQ(t.boss[0].bossPoses.size(), 1u);
    // Two blocks are left open, broken cut off by the next stage row and second by the end of the
    // text. Contains proves that a message came at least once, not how often.
    for (const char* w :
         {"\"x\" is not a number", "outside a stage", "unknown stage kind", "negative skybox",
          "needs 2 fields", "\"nan\" is not a number", "a step outside a sequence",
          "ends before it starts", "unknown keyword \"flying\"", "ends here", "has no \"end\""})
        EXPECT_TRUE(log.Contains(LogType::Warning, w)) << w;
    // Garbage never throws and gives an empty table.
    const StageTable junk = StageTable::Parse("\x01\x02 stage\n\nend end\n#\n");
    EXPECT_TRUE(junk.normal.empty());
}

TEST_F(StageContentTest, PoseAndCameraLinesRoundTripOrWarn) {
    LogCapture log;
    content::PoseData pose;
    // Thirds and tenths have no exact binary form, so the equality checks below hold only if
    // Format writes enough digits to restore the same float. The z of -1e-7 tests the opposite
    // case, a value meant to be lost.
    for (int i = 0; i < 9; ++i)
        pose.positions.push_back({0.1f * i, 1.f / 3.f + i, -0.0000001f});
    pose.footRotation = true;
    const std::string line = PoseTable::Format("p", pose);
    // The formatted line begins with the name, a space and the foot flag, "p 1", so substr(3)
    // leaves the coordinates with their leading space. The bad row reuses them with an extra x,
    // the flag row with a foot flag of 2.
    const PoseTable t = PoseTable::Parse(line + "\nshort 0 1 2 3\nbad 0" + line.substr(3) +
                                         " x\nflag 2" + line.substr(3) + "\n");
    ASSERT_EQ(t.poses.size(), 1u);
    const content::PoseData* back = t.Find("p");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->footRotation);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(back->positions[i].x, pose.positions[i].x);
        EXPECT_EQ(back->positions[i].y, pose.positions[i].y);
        EXPECT_EQ(back->positions[i].z, 0.f);  // noise below a micrometre is written as 0
    }
    // One warning each for the rows short, bad and flag; the good row p adds none.
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    fight::PoseEditor* r = GameObject::Create("R")->AddComponent<fight::PoseEditor>();
    // An unknown name makes Fill return false and leaves the editor's positions as they were, here
    // empty.
    EXPECT_FALSE(t.Fill("missing", *r));
    EXPECT_TRUE(r->positions.empty());

    // A preset takes five numbers, or eight when an offset follows. C has too few and D has a word
    // among them, so A and B remain, in the order of the text.
    const auto presets =
        CameraPresets::Parse("A 1 2 3 4 5\nB 1 2 3 4 5 6 7 8\nC 1 2\nD 1 2 3 x 5\n");
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[1].Offset, Vector3(6, 7, 8));
    EXPECT_EQ(presets[0].Angles, Vector3(3, 4, 5));
}

TEST_F(StageContentTest, TheShippedTablesHoldWhatTheLevelControllerAsks) {
    LogCapture log;
    const StageTable t = StageTable::Load();
    const PoseTable poses = PoseTable::Load();
    // The parser skips a faulty row and carries on, so a typo in a shipped table would otherwise
    // show up only as a missing entry.
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    ASSERT_GE(t.normal.size(), 12u);
    // The check below derives the sky as i / 4, so templates 4 to 7 must carry skybox 1. A count
    // that is no multiple of four would leave the last theme short.
    EXPECT_EQ(t.normal.size() % 4, 0u);
    EXPECT_GE(t.bonus.size(), 2u);
    EXPECT_GE(t.vip.size(), 2u);
    EXPECT_GE(t.boss.size(), 2u);
    // Four normal templates per theme, one sky each; every sky index exists.
    for (size_t i = 0; i < t.normal.size(); ++i)
        EXPECT_EQ(t.normal[i].skybox, static_cast<int>(i / 4)) << t.normal[i].name;
    // One set spans the four kinds, so a bonus stage may not reuse the name of a normal one.
    std::set<std::string> names;
    for (StageType kind : {StageType::Normal, StageType::Bonus, StageType::Vip, StageType::Boss}) {
        for (const auto& s : t.Of(kind)) {
            SCOPED_TRACE(s.name);
            EXPECT_TRUE(names.insert(s.name).second);
            // The cast turns a negative index into a huge number, so this one comparison rejects
            // both ends of the range.
            EXPECT_LT(static_cast<size_t>(s.skybox), t.themes.size());
            EXPECT_NE(poses.Find(s.basePose), nullptr);
            // A normal stage needs a remote pose when it lists no enemies; otherwise each enemy
            // row names its own pose, checked next.
            if (kind == StageType::Normal && s.enemies.empty()) {
                EXPECT_NE(poses.Find(s.remotePose), nullptr);
            }
            for (const auto& e : s.enemies)
                EXPECT_NE(poses.Find(e.pose), nullptr) << e.pose;
            if (kind == StageType::Bonus) {
                EXPECT_GE(s.items.size(), 3u);
            }
            if (kind == StageType::Vip) {
                EXPECT_GE(s.enemies.size(), 2u);
                EXPECT_LE(s.enemies.size(), 5u);  // the scene holds five enemy fighters
            }
            if (kind == StageType::Boss) {
                ASSERT_EQ(s.bossPoses.size(), 3u);
                // An assertion rather than an expectation, because the loop below indexes
                // sequences 1 and 2.
                ASSERT_EQ(s.sequences.size(), 3u);
                for (const auto& p : s.bossPoses)
                    EXPECT_NE(poses.Find(p), nullptr) << p;
                // The after-hit moves end before the next round loads (4 s - 1.5 s).
                for (size_t i = 1; i < 3; ++i) {
                    float total = 0;
                    for (const auto& step : s.sequences[i])
                        total += step.time;
                    EXPECT_LT(total, 2.5f);
                    // A sum of zero would mean a sequence that is empty or whose steps all take no
                    // time.
                    EXPECT_GT(total, 0.f);
                }
            }
        }
    }
    // The rig's framings by their exact names.
    const auto presets = CameraPresets::Load();
    std::set<std::string> presetNames;
    for (const auto& p : presets)
        presetNames.insert(p.Name);
    for (const char* name : CameraPresets::kNames)
        EXPECT_TRUE(presetNames.count(name)) << name;
    // Together with the name check above, the equal count rules out extra rows and repeated names.
    EXPECT_EQ(presets.size(), std::size(CameraPresets::kNames));
}

// Every shipped pose is one the rig holds: applied to a fresh stick figure it solves, and the
// recorder records it back unchanged; the limbs reach their targets.
TEST_F(StageContentTest, EveryPoseIsTheRigsOwnAndRecordsBackToItself) {
    const PoseTable poses = PoseTable::Load();
    ASSERT_GE(poses.poses.size(), 10u);
    content::StickFigure figure = content::StickFigureBuilder::Build("Fighter");
    figure.root->transform()->SetLocalEulerAngles({0, 270, 0});  // an enemy's facing
    auto* fighter = figure.root->AddComponent<Fighter>();
    // A running animator would write to the same bones that the pose and the limb solvers set.
    figure.animator->SetEnabled(false);
    content::StickFigureBuilder::ConfigureControls(*fighter, figure);
    for (fight::ActorControlSet* c : fighter->controls())
        c->Init(fighter);
    fight::PoseEditor* recorder = GameObject::Create("Rec")->AddComponent<fight::PoseEditor>();
    fight::PoseEditor* applied = GameObject::Create("Pose")->AddComponent<fight::PoseEditor>();
    // One fighter takes the poses in turn, so anything left over from the previous pose would show
    // in the comparison.
    for (const auto& [name, data] : poses.poses) {
        SCOPED_TRACE(name);
        ASSERT_EQ(data.positions.size(), PoseTable::kEntries);
        ASSERT_TRUE(poses.Fill(name, *applied));
        applied->ApplyPose(fighter, false, 0);
        // The limbs are solved while the engine steps, so the wrists and ankles can be compared
        // with their targets only after these frames.
        engine_.Run(2, 1.f / 60.f);
        recorder->RecordPose(fighter);
        ASSERT_EQ(recorder->positions.size(), data.positions.size());
        for (size_t i = 0; i < data.positions.size(); ++i)
            EXPECT_LT(Distance(recorder->positions[i], data.positions[i]), 1e-6f) << i;
        // Hands and feet on their targets.
        Transform* targets = figure.targets.get();
        // Targets are found by child index: 1 and 2 for the hands, 5 and 6 for the feet.
        // Reordering them on the rig breaks these pairs.
        for (auto [bone, target] : {std::pair{"Wrist_L", 1}, std::pair{"Wrist_R", 2},
                                    std::pair{"Ankle_L", 5}, std::pair{"Ankle_R", 6}})
            EXPECT_LT(
                Distance(figure.Bone(bone)->position(), targets->GetChild(target)->position()),
                5e-3f)
                << bone;
    }
}

TEST_F(StageContentTest, TemplatesBuildTheirSceneryAndLayouts) {
    auto sources = std::make_shared<StageBuilder::Sources>();
    sources->stages = StageTable::Load();
    sources->poses = PoseTable::Load();
    const int ground = LayerMask::NameToLayer("Ground");
    const int obstacle = LayerMask::NameToLayer("Obstacle");
    for (StageType kind : {StageType::Normal, StageType::Bonus, StageType::Vip, StageType::Boss}) {
        const auto prefabs = StageBuilder::Templates(kind, sources);
        // Prefab i is compared with table row i from here on, so both the count and the order must
        // match.
        ASSERT_EQ(prefabs.size(), sources->stages.Of(kind).size());
        for (size_t i = 0; i < prefabs.size(); ++i) {
            const content::StageTemplateData& data = sources->stages.Of(kind)[i];
            SCOPED_TRACE(data.name);
            GameObject* go = prefabs[i].Instantiate();
            auto* stage = go->GetComponent<fight::Stage>();
            ASSERT_NE(stage, nullptr);
            EXPECT_EQ(stage->skyboxIndex, data.skybox);
            EXPECT_EQ(stage->weaponTypeRight, data.weaponRight);
            ASSERT_TRUE(stage->poseEditorBase);
            EXPECT_EQ(stage->poseEditorBase->positions.size(), 9u);
            // A floor under the whole run on "Ground".
            bool floor = false;
            // A single collider has to meet all the conditions: the Ground layer, a span from -12
            // to 12 and a top at height 0. Two halves meeting in the middle would not pass.
            for (Collider* c : go->GetComponentsInChildren<Collider>())
                floor =
                    floor || (c->gameObject()->layer() == ground && c->bounds().min().x <= -12 &&
                              c->bounds().max().x >= 12 && std::abs(c->bounds().max().y) < 1e-4f);
            EXPECT_TRUE(floor);
            EXPECT_EQ(stage->GetObstacle() != nullptr, !data.obstacles.empty());
            if (stage->GetObstacle()) {
                EXPECT_EQ(stage->GetObstacle()->gameObject()->layer(), obstacle);
            }
            EXPECT_EQ(go->GetComponentsInChildren<fight::JumpArea>().size(), data.jumps.size());
            EXPECT_EQ(go->GetComponentsInChildren<fight::Pendulum>().size(), data.pendulums.size());
            EXPECT_EQ(go->GetComponentsInChildren<fight::Destruction>().size(), data.props.size());
            EXPECT_EQ(stage->bonusItems().size(), data.items.size());
            auto* vip = go->GetComponentInChildren<fight::VipStageInfo>();
            // The enemy layout depends on the row listing enemies, whatever the kind, while the
            // boss layout below depends on the kind alone.
            EXPECT_EQ(vip != nullptr, !data.enemies.empty());
            if (vip) {
                EXPECT_EQ(vip->GetEnemyPoses().size(), data.enemies.size());
                EXPECT_EQ(vip->GetWeaponTypePairs().size(), data.enemies.size());
            }
            auto* boss = go->GetComponentInChildren<fight::BossStageInfo>();
            EXPECT_EQ(boss != nullptr, kind == StageType::Boss);
            if (boss) {
                EXPECT_EQ(boss->GetBossPoses().size(), 3u);
                ASSERT_EQ(boss->GetBossSequences().size(), 3u);
                // The first boss sequence must be switched on as soon as the template is
                // instantiated.
                EXPECT_TRUE(boss->GetBossSequences()[0]->gameObject()->activeInHierarchy());
            }
            Object::Destroy(go);
        }
    }
    // Bonus stages end their run at the farthest gem.
    GameObject* bonus = StageBuilder::Templates(StageType::Bonus, sources)[0].Instantiate();
    ASSERT_NE(bonus->GetComponent<fight::Stage>()->GetFarthestBonusItem(), nullptr);
    EXPECT_FLOAT_EQ(
        bonus->GetComponent<fight::Stage>()->GetFarthestBonusItem()->transform()->position().x, 8);

    game::ResourceManager* registry =
        GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
    StageBuilder::ApplyThemes(sources->stages, *registry);
    EXPECT_EQ(registry->skyboxMaterials.size(), sources->stages.themes.size());
    EXPECT_EQ(registry->skyboxFogColors.size(), sources->stages.themes.size());
    // Themes are addressed by position, the same index a stage stores as its skybox; entry 1 would
    // differ if the order were lost.
    EXPECT_EQ(registry->skyboxMaterials[1]->GetColor("_SkyColor"),
              sources->stages.themes[1].skyTop);
}

}  // namespace

#pragma once
// The stage templates as a text asset (assets/stages/stages.txt). '#' starts a comment; fields
// are separated by blanks. Themes come first, one line each, in skybox-index order:
//
//   theme  skyTop(r g b)  skyBottom(r g b)  fog(r g b)  ground(r g b)
//
// then one block per template, in list order within its kind:
//
//   stage  normal|bonus|vip|boss  name
//     skybox i                      the theme
//     weapons left right            the single enemy's hands (-2 empty, -1 two-handed, kinds)
//     base pose | remote pose       standing and fighting poses (names in assets/poses)
//     start x y                     where the player starts
//     ground fromX toX              the floor under the run
//     obstacle x y w h              a block that kills the player on contact
//     hill x w h                    a mound the run climbs (its top at x)
//     jump x w [speed]              a pad that throws the runner up
//     pendulum x pivotY length      a swinging weight on a hinge
//     prop x w h [pieces]           a crate that breaks into pieces
//     dash height length ax ay az   a custom run view
//     item x y [links]              a bonus item, hanging from a rope of `links` links
//     enemy left right pose         one enemy of a several-enemy layout, in order
//     bosspose pose                 the boss's pose of the next round
//     sequence                      a boss camera move; its steps follow:
//     step time height length ax ay az [ox oy oz]
//   end
//
// A bad line is a warning and is skipped; nothing throws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "fight/level/stage_records.h"
#include "fight/level/stage_type.h"
#include "library/scene/chasing_camera_unit.h"

namespace content {

struct StageTheme {
    engine::Color skyTop{0.4f, 0.6f, 0.9f, 1};
    engine::Color skyBottom{0.9f, 0.9f, 0.95f, 1};
    engine::Color fog{0.8f, 0.85f, 0.9f, 1};
    engine::Color ground{0.5f, 0.5f, 0.5f, 1};
};

struct StageBlock {
    float x = 0, y = 0, w = 1, h = 1;
};
struct StageJump {
    float x = 0, w = 1, speed = 8.5f;
};
struct StagePendulum {
    float x = 0, pivotY = 3, length = 2;
};
struct StageProp {
    float x = 0, w = 0.6f, h = 0.6f;
    int pieces = 4;
};
struct StageItem {
    float x = 0, y = 1.5f;
    int links = 0;
};
struct StageEnemy {
    fight::WeaponTypePair weapons;
    std::string pose;
};
struct StageCameraStep {
    float time = 0;
    tarnwick::ChasingCameraUnitValueInfo view;
};

struct StageTemplateData {
    fight::StageType kind = fight::StageType::Normal;
    std::string name;
    int skybox = 0;
    int weaponLeft = -2;
    int weaponRight = -2;
    std::string basePose;
    std::string remotePose;
    std::optional<engine::Vector2> start;
    float groundFrom = -15, groundTo = 30;
    std::vector<StageBlock> obstacles;
    std::vector<StageBlock> hills;  // x, w, h
    std::vector<StageJump> jumps;
    std::vector<StagePendulum> pendulums;
    std::vector<StageProp> props;
    std::optional<tarnwick::ChasingCameraUnitValueInfo> dash;
    std::vector<StageItem> items;
    std::vector<StageEnemy> enemies;
    std::vector<std::string> bossPoses;
    std::vector<std::vector<StageCameraStep>> sequences;
};

struct StageTable {
    static constexpr const char* kDefaultPath = "stages/stages.txt";

    std::vector<StageTheme> themes;
    std::vector<StageTemplateData> normal, bonus, vip, boss;

    const std::vector<StageTemplateData>& Of(fight::StageType kind) const;

    static StageTable Parse(std::string_view text);
    // An unreadable table is a warning and an empty table.
    static StageTable Load(std::string_view assetPath = kDefaultPath);
};

}  // namespace content

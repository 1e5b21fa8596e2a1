#pragma once
// The camera rig's named framings as a text asset (assets/camera/presets.txt): one a line,
//
//   Name  height  length  angleX angleY angleZ  [offsetX offsetY offsetZ]
//
// '#' starts a comment; a bad line is a warning and is skipped.

#include <string_view>
#include <vector>

#include "library/scene/chasing_camera_unit.h"

namespace content {

struct CameraPresets {
    static constexpr const char* kDefaultPath = "camera/presets.txt";
    // The names the fight and the screens ask the rig for.
    static constexpr const char* kNames[] = {
        "Start",           "Skin",           "Dash", "Bonus", "Middle", "Enemy", "FireGame",
        "FireGame_Bullet", "FireGame_Target"};

    static std::vector<tarnwick::ChasingCameraUnitValueInfo> Parse(std::string_view text);
    static std::vector<tarnwick::ChasingCameraUnitValueInfo> Load(
        std::string_view assetPath = kDefaultPath);
};

}  // namespace content

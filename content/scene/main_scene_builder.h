#pragma once
// The game controller as the scene holds it: an object "MainScene" with the level controller
// "World" (its fighters, stages and cameras) and the game's canvas among its children. The
// canvas carries the screen container with the title, play, win and lose screens, the gold
// counter "Wallet" and the reward coin effect; beside them the won-skin popup's fighter
// (`skinViewActor`) far from the fight. Built inactive, then activated, so every part wakes
// complete; then the play screen's enemy previews and the won-skin popup show their cameras'
// pictures. The library root and the registry must exist first.

#include "content/level/world_builder.h"
#include "content/screens/preview_builder.h"

namespace game {
class MainScene;
}

namespace content {

inline constexpr const char* kMainSceneName = "MainScene";
inline constexpr const char* kGameCanvasName = "GameCanvas";
inline constexpr int kGameCanvasSortingOrder = 20;

struct GameScene {
    engine::Ref<game::MainScene> controller;
    WorldScene world;
    SkinView skinView;  // the won-skin popup's fighter and its camera
};

GameScene BuildMainScene(std::shared_ptr<const StageBuilder::Sources> sources = nullptr);

}  // namespace content

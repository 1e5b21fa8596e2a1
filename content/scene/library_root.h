#pragma once
// The library's root object as the game's scene has it: the application shell with the overlay
// (logo, message boxes, blind, preload objects) among its children and the library singletons
// beside it, built by code from assets/.

#include <string>

#include "engine/core/game_object.h"

namespace content {

inline constexpr const char* kLibraryRootName = "Library";
// The reference resolution of the game's canvases (portrait), fitted whole into the screen.
inline constexpr float kReferenceWidth = 720;
inline constexpr float kReferenceHeight = 1280;
// The overlay lies above every game screen.
inline constexpr int kOverlaySortingOrder = 100;

// The publishing data of the shipped game. The studio's site (its domain) is left empty.
inline constexpr int kReleaseYear = 2024;
inline constexpr int kReleaseMonth = 3;
inline constexpr int kReleaseDay = 10;
inline constexpr int kReleaseHour = 0;
inline constexpr const char* kControllerFolder = "controller";
inline constexpr const char* kGameFolder = "stickfighter";

// A screen-space canvas of the reference resolution, fitted whole into the screen, drawn in
// `sortingOrder`. With `awake` false it is made inactive first, so that components added to it
// wake only once their fields are set.
engine::GameObject* MakeScreenCanvas(const std::string& name, engine::Transform* parent,
                                     int sortingOrder, bool awake = true);

// Builds the root inactive with every child in place, then activates it, so the creation
// handlers run parents before children in the order of the children:
//   GameManager (on the root), CommonUI (its LogoScreen wakes when the overlay shows it),
//   PublishManager, AccessManager, DeviceManager, IoGameManager, ObjectManager,
//   HouseAdManager, SoundManager, DataManager.
// A second root built while one lives deactivates itself.
engine::GameObject* BuildLibraryRoot();

}  // namespace content

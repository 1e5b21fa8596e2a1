#pragma once
// A fresh engine with the library root built by the game's own builder, as the scene has it.

#include <gtest/gtest.h>

#include "content/scene/library_root.h"
#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "library/shell/game_manager.h"
#include "library/ui/common_ui.h"
#include "platform/device/device_services.h"

namespace content {

struct LibraryScene {
    LibraryScene() {
        platform::Device::services().localeCountry = "US";
        root = BuildLibraryRoot();
    }
    // Whole frames of 1/60 s.
    void Frames(int n) { engine.Run(n, 1.f / 60.f); }

    engine::Engine engine;
    engine::Ref<engine::GameObject> root;
};

class LibraryRootTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene.root); }
    void Frames(int n) { scene.Frames(n); }
    LibraryScene scene;
};

}  // namespace content

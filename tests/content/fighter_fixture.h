#pragma once
// A fight scene for fighter tests: the library root (sound manager, overlay), the registry with
// every weapon template, the fighter layers' collision matrix, a main camera looking at the
// fight plane and fighters built by the game's own builder. Frames are 1/60 s.

#include <gtest/gtest.h>

#include <string>

#include "content/fighter/fighter_builder.h"
#include "content/fighter/stick_figure.h"
#include "content/scene/library_root.h"
#include "content/scene/registry_builder.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "fight/fighter/actor.h"
#include "platform/device/device_services.h"

namespace content {

inline constexpr float kFrame = 1.f / 60.f;

class FighterScene : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Device::services().localeCountry = "US";
        root_ = BuildLibraryRoot();
        ASSERT_TRUE(root_);
        registry_ = BuildResourceManager();
        StickFigureBuilder::ApplyLayerCollisions();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 1, -6});
        camera_ = cam->AddComponent<engine::Camera>();
        engine_.Step(kFrame);  // the sound manager loads its clips
        backend_.ClearRecords();
    }

    Fighter MakeFighter(const std::string& name, engine::Vector3 at = {0, 0, 0}, float yaw = 90) {
        return FighterBuilder::Build(name, nullptr, at, yaw);
    }
    void Frames(int n, float dt = kFrame) { engine_.Run(n, dt); }

    int Plays(std::string_view clip) const {
        int n = 0;
        for (const auto& s : backend_.sounds())
            if (s.clip == clip) ++n;
        return n;
    }

    engine::Engine engine_;
    engine::HeadlessBackend& backend_ = engine::HeadlessBackend::Install(engine_);
    engine::Ref<engine::GameObject> root_;
    game::ResourceManager* registry_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

}  // namespace content

// The headless backend records what would be drawn and played.
#include "engine/backends/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class HeadlessBackendTest : public ::testing::Test {
protected:
    void SetUp() override { Time::SetFixedDeltaTime(1.f); }
    Engine engine;
    // Members are initialized in the order they are declared, so `engine` has to stay above this
    // reference, whose initializer installs the backend into it.
    HeadlessBackend& backend = HeadlessBackend::Install(engine);
};

// A second Install returns the backend that is already there, so records and references taken
// earlier stay good.
TEST_F(HeadlessBackendTest, InstallingTwiceKeepsOneBackend) {
    EXPECT_EQ(&HeadlessBackend::Install(engine), &backend);
    EXPECT_EQ(HeadlessBackend::Find(&engine), &backend);
}

TEST_F(HeadlessBackendTest, RecordsCamerasInDepthOrderWithWhatTheirMasksLetThrough) {
    auto* ui = GameObject::Create("UICamera")->AddComponent<Camera>();
    ui->SetDepth(10);
    ui->SetOrthographic(true);
    // The two masks complement each other: this camera sees layer 5 alone, the main camera every
    // layer but 5, so each object below is drawn by exactly one of them.
    ui->SetCullingMask(1 << 5);
    auto* main = GameObject::Create("Main Camera")->AddComponent<Camera>();
    main->SetDepth(-1);
    main->SetCullingMask(~(1 << 5));

    CreatePrimitive(PrimitiveType::Cube)->SetName("crate");
    GameObject* badge = CreatePrimitive(PrimitiveType::Quad);
    badge->SetName("badge");
    badge->SetLayer(5);
    GameObject* fx = GameObject::Create("sparks");
    // A lifetime of 10 s far outlasts the 0.1 s steps, so particles do not die out between them.
    fx->AddComponent<ParticleSystem>()->main.startLifetime = 10.f;

    engine.Step(0.1f);
    const RecordedFrame* f = backend.lastFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->frame, 1);
    ASSERT_EQ(f->cameras.size(), 2u);
    // Depth -1 comes before depth 10 although the UI camera was created first, so the order is not
    // that of creation.
    EXPECT_EQ(f->cameras[0].camera, "Main Camera");
    EXPECT_EQ(f->cameras[0].renderers, (Names{"crate"}));
    EXPECT_EQ(f->cameras[0].particleSystems, (Names{"sparks"}));
    EXPECT_EQ(f->cameras[1].camera, "UICamera");
    EXPECT_TRUE(f->cameras[1].orthographic);
    EXPECT_EQ(f->cameras[1].renderers, (Names{"badge"}));
    EXPECT_TRUE(f->cameras[1].particleSystems.empty());

    // Hidden objects and disabled cameras leave the next frame.
    badge->SetActive(false);
    // DrawnBy gives an empty list in two cases: the UI camera is still recorded but its only
    // object is hidden, while the disabled main camera is not recorded at all.
    main->SetEnabled(false);
    engine.Step(0.1f);
    ASSERT_EQ(backend.lastFrame()->cameras.size(), 1u);
    EXPECT_TRUE(backend.DrawnBy("UICamera").empty());
    EXPECT_TRUE(backend.DrawnBy("Main Camera").empty());
}

TEST_F(HeadlessBackendTest, RecordsTheTextureACameraDrawsIntoAndDrawsItBeforeTheScreen) {
    auto* main = GameObject::Create("Main Camera")->AddComponent<Camera>();
    main->SetDepth(-1);
    auto* preview = GameObject::Create("PreviewCamera")->AddComponent<Camera>();
    preview->SetDepth(3);
    // Layer 10 holds just the fighter, so the preview camera must not pick up anything else.
    preview->SetCullingMask(1 << 10);
    preview->SetTargetTexture(std::make_shared<RenderTexture>(256, 256, "PreviewTexture"));
    auto* overlay = GameObject::Create("OverlayCamera")->AddComponent<Camera>();
    overlay->SetDepth(5);
    // A camera with an empty mask draws nothing but is still recorded, which is why three cameras
    // are expected.
    overlay->SetCullingMask(0);
    GameObject* fighter = CreatePrimitive(PrimitiveType::Capsule);
    fighter->SetName("fighter");
    fighter->SetLayer(10);

    engine.Step(0.1f);
    const RecordedFrame* f = backend.lastFrame();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cameras.size(), 3u);
    // Drawing into a texture outranks depth: depth 3 comes before -1 here, so that the texture is
    // ready when the screen is drawn.
    EXPECT_EQ(f->cameras[0].camera, "PreviewCamera");
    EXPECT_EQ(f->cameras[0].target, "PreviewTexture");
    EXPECT_EQ(f->cameras[0].renderers, (Names{"fighter"}));
    EXPECT_EQ(f->cameras[1].camera, "Main Camera");
    // An empty target name stands for the screen.
    EXPECT_EQ(f->cameras[1].target, "");
    EXPECT_EQ(f->cameras[2].camera, "OverlayCamera");
    ASSERT_NE(backend.RecordedCameraNamed("PreviewCamera"), nullptr);
    EXPECT_EQ(backend.RecordedCameraNamed("PreviewCamera")->target, "PreviewTexture");

    // Back onto the screen, it takes its place by depth again.
    preview->SetTargetTexture(nullptr);
    engine.Step(0.1f);
    ASSERT_EQ(backend.lastFrame()->cameras.size(), 3u);
    // With all three on the screen the depths are -1, 3 and 5, which puts the preview camera in
    // the middle.
    EXPECT_EQ(backend.lastFrame()->cameras[1].camera, "PreviewCamera");
    EXPECT_EQ(backend.lastFrame()->cameras[1].target, "");
    EXPECT_EQ(backend.RecordedCameraNamed("Nobody"), nullptr);
}

TEST_F(HeadlessBackendTest, KeepsOnlyRecentFrames) {
    // Ten frames more than the limit push out the ten oldest; the frame numbers go on counting, so
    // the last one is the limit plus 10.
    engine.Run(static_cast<int>(HeadlessBackend::kKeptFrames) + 10, 0.01f);
    EXPECT_EQ(backend.frames().size(), HeadlessBackend::kKeptFrames);
    EXPECT_EQ(backend.frames().back().frame,
              static_cast<int64_t>(HeadlessBackend::kKeptFrames) + 10);
    // Recording is switched off before the records are cleared, and the step that follows must
    // leave the list empty.
    backend.recordFrames = false;
    backend.ClearRecords();
    engine.Step(0.01f);
    EXPECT_TRUE(backend.frames().empty());
}

TEST_F(HeadlessBackendTest, RecordsEveryPlayWithItsClipSourceAndVolume) {
    // The sample counts set the lengths: 48000 at 48000 Hz is 1 s, and 4800 is 0.1 s, short enough
    // to end within the run below.
    auto music = AudioClip::Create("BGM", 48000, 2, 48000);
    auto coin = AudioClip::Create("coin", 4800, 1, 48000);
    GameObject* go = GameObject::Create("SoundManager");
    auto* loop = go->AddComponent<AudioSource>();
    loop->SetClip(music);
    loop->SetLoop(true);
    loop->SetVolume(0.2f);
    loop->Play();
    // Each one-shot is a voice of its own even when the clip is the same, so the coin counts twice
    // and three sounds are playing along with the loop.
    loop->PlayOneShot(coin, 0.5f);
    loop->PlayOneShot(coin, 0.25f);

    EXPECT_EQ(backend.PlayCount("coin"), 2);
    EXPECT_TRUE(backend.PlayedAt("BGM", 0.2f));
    EXPECT_TRUE(backend.PlayedAt("coin", 0.1f));   // 0.2 x 0.5
    EXPECT_TRUE(backend.PlayedAt("coin", 0.05f));  // 0.2 x 0.25
    // The record holds the final volume, not the scale passed to PlayOneShot, so 0.5 is never
    // found.
    EXPECT_FALSE(backend.PlayedAt("coin", 0.5f));
    EXPECT_FALSE(backend.Played("win"));
    const RecordedSound* last = backend.LastPlayed("BGM");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->source, "SoundManager");
    EXPECT_TRUE(last->loop);
    EXPECT_FALSE(last->oneShot);
    EXPECT_EQ(backend.Playing().size(), 3u);

    // Turning the loop down shows in what is playing, not in the history.
    loop->SetVolume(0.f);
    // The one-shots fall silent as well, because their volume is the source's times their scale: 0
    // x 0.5 = 0.
    for (const auto& s : backend.Playing())
        EXPECT_FLOAT_EQ(s.volume, 0.f);
    EXPECT_TRUE(backend.PlayedAt("BGM", 0.2f));

    engine.Run(2, 0.1f);  // the one-shots (0.1 s) are over
    EXPECT_EQ(backend.Playing().size(), 1u);
    // One stop for each coin; the looping music has not been stopped.
    EXPECT_EQ(backend.stopCount(), 2);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(backend.listenerVolume(), 0.5f);
}

TEST_F(HeadlessBackendTest, TearingDownTheEngineWithSoundsPlayingIsClean) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Create("hum", 1000, 1, 1000));
    // The loop keeps the sound from ending by itself, so it is still playing when the fixture is
    // torn down.
    s->SetLoop(true);
    s->Play();
    engine.Step(0.1f);
    EXPECT_EQ(backend.Playing().size(), 1u);
    // The engine's destructor stops the source through the backend before either goes away.
}

}  // namespace
}  // namespace engine

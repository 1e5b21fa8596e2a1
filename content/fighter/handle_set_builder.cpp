/*
 * Builds the screen handles used to pose a fighter: a canvas, and on it a set object with nine
 * draggable discs wired into its fields. All handles share one sprite painted on first use and
 * differ by tint, the body handle having its own colour. A set is switched off while it is being
 * filled, so its components wake with every reference in place.
 */
#include "content/fighter/handle_set_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/scene/library_root.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/actor_handle_ui_set.h"

namespace content {

using engine::GameObject;
using engine::RectTransform;

namespace {

// A filled disc with a darker rim and a white dot at its centre, so the player sees both the
// handle and the exact point it moves.
std::shared_ptr<engine::Sprite> HandleSprite() {
    // The initializer runs once, on the first call; later handles reuse the sprite, which lives
    // until the program ends. It is painted in greys so that each image's colour can tint it.
    static std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int kSide = 64;
        auto texture = std::make_shared<engine::Texture2D>(kSide, kSide, "PoseHandle");
        std::vector<engine::Color32> pixels(kSide * kSide);
        // With a side of 64 the centre is 32, the disc's radius 31, the rim starts at 26 and the
        // dot reaches out to 6. The spare pixel leaves room for the soft edge.
        const float c = kSide / 2.f, outer = kSide / 2.f - 1, rim = outer - 5, dot = 6;
        auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f); };
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Measured from the pixel's middle, which keeps the disc symmetric about the point
                // between the four central pixels.
                const float dx = static_cast<float>(x) + 0.5f - c;
                const float dy = static_cast<float>(y) + 0.5f - c;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Fades over one pixel at the outer edge: full up to a distance of 30.5, gone at
                // 31.5.
                float alpha = std::clamp(outer + 0.5f - d, 0.f, 1.f);
                float shade = 1;
                if (d > rim) shade = 0.6f;
                if (d < dot) alpha = 1;
                // Grey before tinting: 0.15 in the dot, 1 across the disc and 0.6 in the rim.
                const float white = d < dot ? 0.15f : shade;
                // Inside the rim alpha drops to 0.75, so the fight shows through the disc while
                // the rim stays solid.
                pixels[static_cast<size_t>(y * kSide + x)] = {to8(white), to8(white), to8(white),
                                                              to8(alpha * (d < rim ? 0.75f : 1))};
            }
        texture->SetPixels32(pixels);
        texture->Apply();
        return engine::Sprite::Create(texture);
    }();
    return sprite;
}

// Anchoring to the parent's lower-left corner with a centred pivot makes the handle's anchored
// position the place of its middle, counted from that corner. The parent must still be inactive,
// because rectTrans is set only after the component is added.
fight::ActorHandleUI* MakeHandle(const std::string& name, engine::Transform* parent,
                                 engine::Color color) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({kHandleSize, kHandleSize});
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(HandleSprite());
    image->SetColor(color);
    auto* handle = go->AddComponent<fight::ActorHandleUI>();
    handle->rectTrans = rect;
    return handle;
}

}  // namespace

GameObject* HandleSetBuilder::BuildCanvas(engine::Transform* parent, int sortingOrder) {
    return MakeScreenCanvas(kHandleCanvasName, parent, sortingOrder);
}

fight::ActorHandleUISet* HandleSetBuilder::Build(engine::Transform* canvas, const char* name) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, canvas);
    go->SetActive(false);  // wakes with its handles in place
    auto* rect = static_cast<RectTransform*>(go->transform());
    // Anchors at opposite corners with no extra size stretch the set over the whole canvas, so the
    // handles' corner is the canvas's corner.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* set = go->AddComponent<fight::ActorHandleUISet>();
    // These two lists run in parallel: entry 3 pairs handLeftHandle with "HandLeft", giving an
    // object called "HandleSet_HandLeft" under the default name. A new handle needs an entry at
    // the same place in both and a higher loop bound. The body has to stay first, since index 0
    // picks its colour.
    engine::Ref<fight::ActorHandleUI>* slots[] = {
        &set->bodyHandle,         &set->headHandle,      &set->neckHandle,
        &set->handLeftHandle,     &set->handRightHandle, &set->handEndLeftHandle,
        &set->handEndRightHandle, &set->footLeftHandle,  &set->footRightHandle};
    const char* names[] = {"Body",        "Head",         "Neck",     "HandLeft", "HandRight",
                           "HandEndLeft", "HandEndRight", "FootLeft", "FootRight"};
    for (int i = 0; i < 9; ++i)
        *slots[i] = MakeHandle(std::string(name) + "_" + names[i], go->transform(),
                               i == 0 ? kBodyHandleColor : kHandleColor);
    go->SetActive(true);
    return set;
}

}  // namespace content

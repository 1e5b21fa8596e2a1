/*
 * Gives the plain dialogs a thinner set of builders, mostly forwarding to the UI kit with fixed
 * arguments. Buttons here are flat coloured rects without a sprite, and LoadSprite reads its
 * picture on each call instead of using the kit's cache.
 */
#include "content/screens/ui_parts.h"

#include "content/screens/ui_kit.h"
#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/render/texture2d.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// The plain dialogs' parts are the UI kit's, with their own defaults.
RectTransform* MakeRect(const char* name, engine::Transform* parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 position, Vector2 size) {
    return ui::MakeRect(name, parent, anchorMin, anchorMax, position, size);
}

RectTransform* FullScreen(const char* name, engine::Transform* parent) {
    // Anchors at opposite corners and a zero delta make the rect follow the parent's size.
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::Image* AddImage(RectTransform* rect, Color color) {
    return ui::AddImage(rect, color, nullptr, false);
}

engine::Text* AddText(RectTransform* rect, const std::string& text, int size, Color color,
                      engine::TextAnchor alignment) {
    return ui::AddText(rect, text, size, color, alignment);
}

engine::Button* MakeButton(const char* name, RectTransform* parent, Vector2 position, Color color,
                           const char* label, Vector2 size) {
    // The anchor is the parent's bottom centre, so a positive y in the position lifts the button
    // from that edge.
    RectTransform* rect = MakeRect(name, parent, {0.5f, 0}, {0.5f, 0}, position, size);
    engine::Image* image = AddImage(rect, color);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    AddText(FullScreen("Text", rect), label, 36, Color{1, 1, 1, 1});
    return button;
}

std::shared_ptr<engine::Sprite> LoadSprite(const char* path, const char* what) {
    auto bytes = engine::Resources::LoadBytes(path);
    auto texture = std::make_shared<engine::Texture2D>(2, 2, std::string(path));
    // The bytes are tested first, so they are never dereferenced when the file is missing. The
    // texture starts as a 2 by 2 placeholder for LoadImage to fill, and is dropped on failure.
    if (!bytes || !texture->LoadImage(*bytes)) {
        engine::Debug::LogWarning(std::string("Content: the picture '") + path +
                                  "' could not be read; " + what);
        return nullptr;
    }
    return engine::Sprite::Create(texture);
}

}  // namespace content

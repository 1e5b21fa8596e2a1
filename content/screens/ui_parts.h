#pragma once
// Small builders of UI objects shared by the content's screens: rects, images, texts, buttons
// and sprites loaded from assets/.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace content {

// The colours of the plain dialogs built with these parts.
inline constexpr engine::Color kDialogBackdrop{0, 0, 0, 0.6f};
inline constexpr engine::Color kDialogPanel{0.96f, 0.96f, 0.96f, 1};
inline constexpr engine::Color kDialogInk{0.12f, 0.12f, 0.14f, 1};
inline constexpr engine::Color kNotNowColor{0.55f, 0.57f, 0.6f, 1};

engine::RectTransform* MakeRect(const char* name, engine::Transform* parent,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 position, engine::Vector2 size);
engine::RectTransform* FullScreen(const char* name, engine::Transform* parent);
engine::Image* AddImage(engine::RectTransform* rect, engine::Color color);
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int size,
                      engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A coloured button anchored at the bottom centre of `parent`, with a white label.
engine::Button* MakeButton(const char* name, engine::RectTransform* parent,
                           engine::Vector2 position, engine::Color color, const char* label,
                           engine::Vector2 size = {220, 84});
// A picture of assets/ as a sprite; null with a warning naming `what` when it cannot be read.
std::shared_ptr<engine::Sprite> LoadSprite(const char* path, const char* what);

}  // namespace content

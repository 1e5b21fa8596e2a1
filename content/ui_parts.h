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

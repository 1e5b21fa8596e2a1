#include "content/screens/ui_parts.h"

#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/render/texture2d.h"
#include "engine/ui/font.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

RectTransform* MakeRect(const char* name, engine::Transform* parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* FullScreen(const char* name, engine::Transform* parent) {
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::Image* AddImage(RectTransform* rect, Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* AddText(RectTransform* rect, const std::string& text, int size, Color color,
                      engine::TextAnchor alignment) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetFont(engine::Font::Default());
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetText(text);
    return label;
}

engine::Button* MakeButton(const char* name, RectTransform* parent, Vector2 position, Color color,
                           const char* label, Vector2 size) {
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
    if (!bytes || !texture->LoadImage(*bytes)) {
        engine::Debug::LogWarning(std::string("Content: the picture '") + path +
                                  "' could not be read; " + what);
        return nullptr;
    }
    return engine::Sprite::Create(texture);
}

}  // namespace content

/*
 * Builds the basic UI elements and loads their pictures. The rect helpers all end in MakeRect, and
 * the button and icon helpers add an image, a label or a sprite on top of it. Pictures go through
 * one cache keyed by path, which is emptied when a different engine is current. A picture that
 * can't be loaded yields a null sprite, which AddImage accepts by leaving a plain coloured image.
 */
#include "content/screens/ui_kit.h"

#include <cstdio>
#include <map>

#include "content/art/picture_file.h"
#include "engine/app/resources.h"
#include "engine/render/texture2d.h"
#include "engine/ui/font.h"

namespace content::ui {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The object is created with a RectTransform as its transform, which makes the static_cast valid.
// The size is a size delta: it is the real size when both anchors coincide, and an addition to the
// anchored span when they differ.
RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* MakeRectAt(const std::string& name, engine::Transform* parent, Vector2 anchor,
                          Vector2 position, Vector2 size) {
    return MakeRect(name, parent, anchor, anchor, position, size);
}

RectTransform* Stretch(const std::string& name, engine::Transform* parent, float inset) {
    // The anchors span the parent, so a negative delta shrinks the rect: an inset of 6 gives -12,
    // and a parent of 200 by 84 leaves 188 by 72, centred.
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset});
}

engine::Image* AddImage(RectTransform* rect, Color color, std::shared_ptr<engine::Sprite> sprite,
                        bool sliced) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    if (sprite) {
        image->SetSprite(std::move(sprite));
        // A sliced background has to fill its rect whatever its proportions, so only an unsliced
        // picture keeps its aspect.
        image->SetType(sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
        if (!sliced) image->SetPreserveAspect(true);
    }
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

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color, const std::string& label,
                           int fontSize) {
    RectTransform* rect = MakeRectAt(name, parent, anchor, position, size);
    engine::Image* image = AddImage(rect, color, UiSprite("button"), true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    // The button's target graphic is the tinted background, not the label.
    button->SetTargetGraphic(image);
    // An empty label creates no "Text" child at all, so code looking for one must allow for that.
    if (!label.empty()) AddText(Stretch("Text", rect, 6), label, fontSize, kWhite);
    return button;
}

engine::Image* MakeIcon(const std::string& name, engine::Transform* parent, Vector2 anchor,
                        Vector2 position, Vector2 size, const std::string& sprite) {
    // Loaded unsliced, so the icon keeps its proportions inside the given size.
    return AddImage(MakeRectAt(name, parent, anchor, position, size), kWhite, UiSprite(sprite));
}

namespace {

// Nine-slice borders of the backgrounds, in pixels.
float BorderOf(const std::string& name) {
    if (name == "button" || name == "tile") return 22;
    if (name == "panel") return 34;
    return 0;
}

// Reads, decodes and wraps a picture. Missing bytes and a failed decode both end in a null
// texture, so one check handles the two cases.
std::shared_ptr<engine::Sprite> Load(const std::string& path, float border) {
    auto bytes = engine::Resources::LoadBytes(path);
    auto texture = bytes ? LoadPicture(std::move(*bytes), path,
                                       "UI: the picture '" + path +
                                           "' could not be decoded; its element shows nothing")
                         : nullptr;
    if (!texture) {
        engine::Debug::LogWarning("UI: the picture '" + path +
                                  "' could not be read; its element shows a plain colour");
        return nullptr;
    }
    if (border <= 0) return engine::Sprite::Create(texture);
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // The rect covers the whole texture with the pivot in its middle, and the same border applies
    // to the four sides.
    return engine::Sprite::Create(texture, engine::Rect{0, 0, w, h}, {0.5f, 0.5f}, 100,
                                  {border, border, border, border}, path);
}

// One cache per engine: sprites hold textures of the engine that loaded them.
struct Cache {
    const void* engine = nullptr;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
};

std::shared_ptr<engine::Sprite> Cached(const std::string& path, float border) {
    static Cache cache;
    const void* current = engine::Engine::Current();
    // The old sprites are dropped at the first request made under another engine, before the
    // lookup, so none of them is handed out there.
    if (cache.engine != current) {
        cache.engine = current;
        cache.sprites.clear();
    }
    auto it = cache.sprites.find(path);
    if (it != cache.sprites.end()) return it->second;
    auto sprite = Load(path, border);
    // A null result is stored too: a missing picture is read and warned about once, and later
    // requests return null without trying again.
    cache.sprites[path] = sprite;
    return sprite;
}

}  // namespace

std::shared_ptr<engine::Sprite> UiSprite(const std::string& name) {
    return Cached(std::string(kUiSpriteFolder) + "/" + name + ".png", BorderOf(name));
}

std::string SkinSpritePath(int skin) {
    char file[32];
    // Pads the number to two digits: skin 3 gives "sprites/skins/skin_03.png". The buffer has room
    // for any int.
    std::snprintf(file, sizeof file, "skin_%02d.png", skin);
    return std::string(kSkinSpriteFolder) + "/" + file;
}

std::shared_ptr<engine::Sprite> SkinSprite(int skin) {
    return Cached(SkinSpritePath(skin), 0);
}

}  // namespace content::ui

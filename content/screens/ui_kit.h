#pragma once
// Small builders of UI elements for the game's screens: rectangles, tinted and sliced pictures,
// texts in the default font, buttons, and the pictures the UI sprite tool draws, loaded once.

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace content::ui {

inline constexpr const char* kUiSpriteFolder = "sprites/ui";
inline constexpr const char* kSkinSpriteFolder = "sprites/skins";
inline constexpr int kSkinCount = 9;

// Anchor points of a parent's rect that the screens place their parts at.
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kBottom{0.5f, 0};

// Colours shared by the screens.
inline constexpr engine::Color kBackdrop{0, 0, 0, 0.62f};
inline constexpr engine::Color kPanel{0.95f, 0.96f, 0.98f, 1};
inline constexpr engine::Color kPanelHeader{0.2f, 0.32f, 0.58f, 1};
inline constexpr engine::Color kInk{0.12f, 0.12f, 0.14f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kGreen{0.22f, 0.7f, 0.33f, 1};
inline constexpr engine::Color kOrange{0.96f, 0.55f, 0.12f, 1};
inline constexpr engine::Color kRed{0.86f, 0.25f, 0.22f, 1};
inline constexpr engine::Color kGrey{0.58f, 0.6f, 0.64f, 1};
inline constexpr engine::Color kTile{0.82f, 0.87f, 0.94f, 1};
inline constexpr engine::Color kSpecialTile{0.98f, 0.82f, 0.4f, 1};

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 position, engine::Vector2 size);
// Centred on the parent's anchor point `anchor`.
engine::RectTransform* MakeRectAt(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 anchor, engine::Vector2 position,
                                  engine::Vector2 size);
// Stretched over the parent with an inset on every side.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent, float inset = 0);

engine::Image* AddImage(engine::RectTransform* rect, engine::Color color,
                        std::shared_ptr<engine::Sprite> sprite = nullptr, bool sliced = false);
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int size,
                      engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A tinted, sliced button with a label (none when empty).
engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color, const std::string& label, int fontSize = 36);
// A picture of the UI sprite tool ("coin", "lock"...): a small icon on a rect.
engine::Image* MakeIcon(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, const std::string& sprite);

// assets/sprites/ui/<name>.png, sliced backgrounds with their border; loaded once per engine
// run, null with a warning when missing.
std::shared_ptr<engine::Sprite> UiSprite(const std::string& name);
// assets/sprites/skins/skin_NN.png.
std::shared_ptr<engine::Sprite> SkinSprite(int skin);
std::string SkinSpritePath(int skin);

}  // namespace content::ui

#pragma once
// The flag atlas of assets/sprites/flags.png, one sprite per country named as in the packaged
// country list; the layout is assets/sprites/flags.txt (name, x, y, width, height per line).

#include <memory>

#include "engine/ui/sprite_atlas.h"

namespace content {

// Loaded once and shared (the names manager and the sprite atlas manager use one object). An
// empty atlas, with a warning, when the files cannot be read.
std::shared_ptr<engine::SpriteAtlas> FlagAtlas();

}  // namespace content

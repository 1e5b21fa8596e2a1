#pragma once
// Builds the library's sound manager: an object "SoundManager" under `parent` with the one-shot
// and the first loop source on it, and the clip table read from the assets. The fields are set
// before the manager wakes, as a scene would have them.

#include <string_view>

#include "engine/core/game_object.h"
#include "library/sound/sound_clip_table.h"
#include "library/sound/sound_manager.h"

namespace tarnwick {

SoundManager* BuildSoundManager(engine::GameObject& parent,
                                std::string_view tablePath = SoundClipTable::kDefaultPath);
// The same with a table at hand (tests).
SoundManager* BuildSoundManager(engine::GameObject& parent, const SoundClipTable& table);

}  // namespace tarnwick

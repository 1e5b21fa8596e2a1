#pragma once
// Layer names. Layers are numbers 0-31 on GameObjects; content names them here, and game code
// turns names into numbers and masks. The table belongs to the current engine and starts with
// the built-in names plus the game's own physics layers:
//   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
//   8 "Ground", 9 "Obstacle", 10 "Actor", 11 "Ragdoll", 12 "DropWeapon", 13 "Bullet", 14 "Weapon".

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

class LayerTable : public EngineService {
public:
    LayerTable();
    std::array<std::string, 32> names;
};

class LayerMask {
public:
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name or out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }

    // Content: names (or renames) a layer; an empty name clears it. Out-of-range layers and
    // names used by another layer are refused with a warning.
    static bool SetLayerName(int layer, std::string_view name);
    // Back to the default table.
    static void ResetLayerNames();
};

}  // namespace engine

/*
 * Translates between layer names and numbers 0-31 and builds bit masks from names. Reads go
 * through Names(), which picks the current engine's table or, with no engine, a fixed default one.
 * Writes need an engine and go straight to its table, so renames in one engine don't show in
 * another.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/log.h"

namespace engine {
namespace {

void FillDefaults(std::array<std::string, 32>& names) {
    // Clears every slot first, so a reset also drops names given to layers outside the default
    // list.
    names.fill({});
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Ground";
    names[9] = "Obstacle";
    names[10] = "Actor";
    names[11] = "Ragdoll";
    names[12] = "DropWeapon";
    names[13] = "Bullet";
    names[14] = "Weapon";
}

// Without an engine (static set-up code, tools) the default table answers.
const std::array<std::string, 32>& DefaultNames() {
    // Built once on first use and then never changed, so references to it stay valid.
    static const std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        FillDefaults(n);
        return n;
    }();
    return names;
}

const std::array<std::string, 32>& Names() {
    Engine* e = Engine::Current();
    return e ? e->GetOrAddService<LayerTable>().names : DefaultNames();
}

}  // namespace

LayerTable::LayerTable() {
    FillDefaults(names);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them, layer 3 in the default table.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // Layers 0 and 4 give 1 | 16 = 17. The shift is unsigned because layer 31 uses the top
        // bit, which makes the returned int negative.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    Engine* e = Engine::Current();
    if (!e) {
        Debug::LogWarning("LayerMask::SetLayerName needs a current engine");
        return false;
    }
    if (layer < 0 || layer > 31) {
        Debug::LogWarning("Layer " + std::to_string(layer) + " is out of range 0-31; name '" +
                          std::string(name) + "' refused");
        return false;
    }
    auto& names = e->GetOrAddService<LayerTable>().names;
    // Clearing skips the duplicate check, since many layers may be unnamed at once.
    if (!name.empty()) {
        int other = NameToLayer(name);
        // Giving a layer the name it already has is allowed; uniqueness keeps NameToLayer
        // unambiguous.
        if (other >= 0 && other != layer) {
            Debug::LogWarning("Layer name '" + std::string(name) + "' is already layer " +
                              std::to_string(other) + "; refused for layer " +
                              std::to_string(layer));
            return false;
        }
    }
    names[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

void LayerMask::ResetLayerNames() {
    if (Engine* e = Engine::Current()) FillDefaults(e->GetOrAddService<LayerTable>().names);
}

}  // namespace engine

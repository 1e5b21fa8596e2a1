/*
 * Hands out the current engine's drawing settings and works out how much surface colour the fog
 * leaves at a distance. The shorter FogVisibility passes state() to the other, which holds the
 * formulas and works on any settings.
 */
#include "engine/render/render_settings.h"

#include <cmath>

namespace engine {

RenderSettingsState& RenderSettings::state() {
    Engine* e = Engine::Current();
    if (!e) {
        // Asked for before any engine: the defaults.
        static RenderSettingsState detached;
        return detached;
    }
    return e->GetOrAddService<RenderSettingsState>();
}

float RenderSettings::FogVisibility(float distance) {
    return FogVisibility(state(), distance);
}

float RenderSettings::FogVisibility(const RenderSettingsState& s, float distance) {
    if (!s.fog) return 1.f;
    distance = std::max(0.f, distance);
    switch (s.fogMode) {
        case FogMode::Linear: {
            float span = s.fogEndDistance - s.fogStartDistance;
            // With start and end nearly equal the division below would blow up, so the fog becomes
            // a step at the start distance.
            if (std::fabs(span) < 1e-6f) return distance < s.fogStartDistance ? 1.f : 0.f;
            // Start 0 and end 300 at distance 75 give 225 / 300 = 0.75.
            return Mathf::Clamp01((s.fogEndDistance - distance) / span);
        }
        case FogMode::Exponential:
            return Mathf::Clamp01(std::exp(-s.fogDensity * distance));
        case FogMode::ExponentialSquared: {
            float d = s.fogDensity * distance;
            return Mathf::Clamp01(std::exp(-d * d));
        }
    }
    return 1.f;
}

}  // namespace engine

/*
 * Stores a function that yields the spin speed: SetSource creates the engine's service on demand,
 * while Speed only looks it up and calls the function anew at each read.
 */
#include "fight/fighter/rotate_speed_setting.h"

namespace fight {

RotateSpeedSetting* RotateSpeedSetting::Get() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->GetOrAddService<RotateSpeedSetting>() : nullptr;
}

void RotateSpeedSetting::SetSource(std::function<float()> source) {
    if (RotateSpeedSetting* s = Get()) s->source_ = std::move(source);
}

float RotateSpeedSetting::Speed() {
    engine::Engine* e = engine::Engine::Current();
    RotateSpeedSetting* s = e ? e->GetService<RotateSpeedSetting>() : nullptr;
    return s && s->source_ ? s->source_() : kDefaultSpeed;
}

}  // namespace fight

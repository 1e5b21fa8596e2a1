#pragma once
// One star of the rate-app box: dim with its outline, or lit in its rating colour.

#include "engine/core/core.h"
#include "engine/ui/image.h"

namespace tarnwick {

class RateStar : public engine::Behaviour {
public:
    engine::Color normalColor{0.78f, 0.78f, 0.8f, 1};
    engine::Color rateColor{1, 0.76f, 0.1f, 1};
    engine::Ref<engine::GameObject> border;

    void Awake() override;
    void Start() override;

    // Lit: outline hidden, rating colour. Dim: outline shown, normal colour.
    void Rate(bool value);
    bool rate() const { return rate_; }
    engine::Image* image() const { return image_.get(); }

private:
    engine::Ref<engine::Image> image_;
    bool rate_ = false;
};

}  // namespace tarnwick

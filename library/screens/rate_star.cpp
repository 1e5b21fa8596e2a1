#include "library/screens/rate_star.h"

namespace tarnwick {

void RateStar::Awake() {
    image_ = GetComponent<engine::Image>();
}

void RateStar::Start() {
    // A star lit before its first frame keeps its state.
    Rate(rate_);
}

void RateStar::Rate(bool value) {
    rate_ = value;
    if (border) border->SetActive(!value);
    if (image_) image_->SetColor(value ? rateColor : normalColor);
}

}  // namespace tarnwick

/*
 * Turns the running stage number into a theme, a dot within it and the matching pictures, then
 * makes the current dot bounce. SetupProgressBar does the arithmetic, colours the dots and
 * remembers the current dot's rectangle; ShowProgressBar turns the bar on and starts the routine
 * that moves that rectangle. Setup must therefore run first, or there is no dot to bounce.
 */
#include "game/progress/new_progress_bar.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// Gives null for a missing dot or one without a child, and callers then skip the icon.
engine::Image* IconOf(engine::Image* dot) {
    if (!dot || dot->transform()->childCount() == 0) return nullptr;
    return dot->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

}  // namespace

void NewProgressBar::SetupProgressBar(int order) {
    const int n = static_cast<int>(themeSprites.size());
    if (n == 0) {
        // Nothing to show a theme with; the bar stays out of sight.
        engine::Debug::LogWarning("NewProgressBar: no theme pictures; the bar is hidden");
        gameObject()->SetActive(false);
        return;
    }
    // Four stages make a theme, counted from order 1. Order 6 gives theme 1 and, below, current_ =
    // 6 - 4 - 1 = 1, the second dot. Order 0 gives theme 0 and current_ -1, so every dot counts as
    // coming and none bounces.
    const int theme = order >= 1 ? (order - 1) / 4 : 0;
    // Themes beyond the last picture start again from the first; the odd test and the icon set use
    // this wrapped number too.
    const int k = theme % n;
    if (curStage) curStage->SetSprite(themeSprites[k]);
    const bool odd = k % 2 == 1;
    if (nextStage) {
        nextStage->gameObject()->SetActive(!odd);
        if (!odd) nextStage->SetSprite(themeSprites[(k + 1) % n]);
    }
    if (boss) boss->SetActive(odd);

    current_ = order - 4 * theme - 1;
    const StageIconSet* set = setList.empty() ? nullptr : &setList[k % setList.size()];
    // Cleared so that a dot from an earlier setup is not bounced when this one finds no current
    // dot.
    currentRect_ = nullptr;
    for (int i = 0; i < kDots && i < static_cast<int>(dots.size()); ++i) {
        engine::Image* dot = dots[i].get();
        if (!dot) continue;
        engine::Image* icon = IconOf(dot);
        // A missing set or one with too few entries counts as Normal, which shows no icon.
        const StageIconType type =
            set && i < static_cast<int>(set->types.size()) ? set->types[i] : StageIconType::Normal;
        const int value = static_cast<int>(type);
        // The type's number is the index into subIconSprites, so the range is checked before it is
        // used.
        const bool shown = type != StageIconType::Normal && value >= 0 &&
                           value < static_cast<int>(subIconSprites.size());
        if (icon) {
            icon->gameObject()->SetActive(shown);
            if (shown) icon->SetSprite(subIconSprites[value]);
        }
        if (auto* rect = dynamic_cast<engine::RectTransform*>(dot->transform())) {
            const engine::Vector2 p = rect->anchoredPosition();
            // Puts every dot back at rest height, including one that an earlier bounce left
            // raised.
            rect->SetAnchoredPosition({p.x, kRestHeight});
            if (i == current_) currentRect_ = rect;
        }
        const engine::Color c = i < current_ ? clearColor : i == current_ ? curColor : nextColor;
        dot->SetColor(c);
        if (icon && shown) icon->SetColor(c);
    }
}

void NewProgressBar::ShowProgressBar() {
    gameObject()->SetActive(true);
    StartCoroutine(Bounce());
}

engine::Routine NewProgressBar::Bounce() {
    // A copy, so a later setup does not redirect this routine; it is tested again after each wait
    // because the dot may be gone by then.
    engine::Ref<engine::RectTransform> rect = currentRect_;
    if (!rect) co_return;
    float from = kRestHeight;
    float to = kBounceHeight;
    float elapsed = 0;
    for (;;) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // Time left over is carried into the next half, keeping the rhythm independent of frame
        // rate. At 0.55 s one swap leaves 0.05; a long frame reaching 1.2 s swaps twice, leaving
        // 0.2 in the same direction.
        while (elapsed >= kBounceHalfPeriod) {
            elapsed -= kBounceHalfPeriod;
            std::swap(from, to);
        }
        if (!rect) co_return;
        // The curve gets progress from 0 up to 1 on each half, for the way up and the way down
        // alike.
        const float u = animCurve.Evaluate(elapsed / kBounceHalfPeriod);
        const engine::Vector2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition({p.x, from + (to - from) * u});
    }
}

}  // namespace game

/*
 * Keeps a list of dot images and recolours them so that one stands out. The list is filled either
 * by Awake from prepared children or by Init from the template, never by both. Show does the
 * colouring, and Move steps the index and goes through Show.
 */
#include "library/ui/list_indicator.h"

namespace tarnwick {

using engine::GameObject;
using engine::Image;

void ListIndicator::Awake() {
    if (!UsePrepared) return;
    indicatorImages_.clear();
    for (Image* img : gameObject()->GetComponentsInChildren<Image>())
        indicatorImages_.emplace_back(img);
    listNum_ = static_cast<int>(indicatorImages_.size());
}

void ListIndicator::Init(int listNum) {
    if (UsePrepared || !indicatorImages_.empty()) return;
    // The count is stored before the template is checked, so it holds the requested number even if
    // no dots are made.
    listNum_ = listNum;
    if (!IndicatorObject.valid()) return;
    for (int i = 0; i < listNum; ++i) {
        GameObject* dot = IndicatorObject.Instantiate(nullptr);
        if (!dot) break;
        dot->transform()->SetParent(transform(), true);
        dot->SetActive(true);
        indicatorImages_.emplace_back(dot->GetComponentInChildren<Image>(true));
    }
}

void ListIndicator::Show(int index) {
    if (index < 0 || index >= static_cast<int>(indicatorImages_.size())) return;
    selectedIndex_ = index;
    // All dots are reset first, so Show needs no knowledge of which one was highlighted before.
    for (auto& img : indicatorImages_) {
        if (img) img->SetColor(deselectedColor);
    }
    if (indicatorImages_[static_cast<size_t>(index)]) {
        indicatorImages_[static_cast<size_t>(index)]->SetColor(selectedColor);
    }
}

void ListIndicator::Move(bool right) {
    selectedIndex_ += right ? 1 : -1;
    // With 3 dots and index 2, a step right gives 3 and is set back to 2; the colours stay as they
    // are because Show is not called.
    if (selectedIndex_ == listNum_) {
        selectedIndex_ = listNum_ - 1;
    } else if (selectedIndex_ == -1) {
        selectedIndex_ = 0;
    } else {
        Show(selectedIndex_);
    }
    if (selectedIndex_ < 0) selectedIndex_ = 0;  // no dots at all
}

}  // namespace tarnwick

/*
 * Builds a container's screens from templates and finds them again by class name. Awake fills two
 * views of the same screens: a list in template order, which Init and the back key walk, and a map
 * by short class name, which lookups use. Init has to come after Awake, as it works on that list.
 * Slots of templates that gave no screen stay null, so the loops test each entry.
 */
#include "library/screens/base_ui.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tarnwick {

using engine::GameObject;
using engine::RectTransform;

namespace {

// Anchors over the whole parent, no offsets, flat and unscaled.
void SetFullScreen(engine::Transform* transform) {
    auto* rect = dynamic_cast<RectTransform*>(transform);
    if (!rect) {
        engine::Debug::LogWarning("BaseUI: the screen '" + transform->name() +
                                  "' has no rect transform and keeps its pose");
        return;
    }
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetAnchoredPosition({0, 0});
    engine::Vector3 p = rect->localPosition();
    rect->SetLocalPosition({p.x, p.y, 0});
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

// The pattern must not be empty: an empty one is found at every position and the loop would not
// end.
void RemoveAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

std::string BaseUI::ScreenKey(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter. If it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The last qualified part outside any template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // In "tarnwick::CautionScreen" the colons sit at 8 and 9, so start becomes 10. Colons
        // inside template brackets are skipped, as depth is above zero there.
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

void BaseUI::Awake() {
    canvas_ = GetComponent<engine::Canvas>();
    screens.assign(screenPrefabs.size(), nullptr);
    screenList.clear();
    for (size_t i = 0; i < screenPrefabs.size(); ++i) {
        GameObject* object = screenPrefabs[i].Instantiate(nullptr);
        if (!object) return;
        object->transform()->SetParent(transform(), true);
        // Stretching follows parenting because the anchors are fractions of the parent's rect.
        SetFullScreen(object->transform());
        BaseScreen* screen = object->GetComponent<BaseScreen>();
        if (!screen) {
            // A set-up error of the scene: the container stops here.
            engine::Debug::LogError("BaseUI: the template '" + screenPrefabs[i].name() +
                                    "' has no screen component");
            return;
        }
        screens[i] = screen;
        std::string name = object->name();
        RemoveAll(name, "(Clone)");
        object->SetName(name);
        // typeid of the object yields the derived class, not BaseScreen. Two templates of one
        // class both stay in the list, but the map keeps the later one.
        screenList[ScreenKey(typeid(*screen))] = screen;
    }
    SetScreensActive(true);
}

void BaseUI::Init() {
    for (auto& screen : screens) {
        if (!screen) continue;
        screen->Init();
        // Tested again because Init runs the screen's own code, which may have destroyed it.
        if (screen) screen->gameObject()->SetActive(false);
    }
}

void BaseUI::SetScreensActive(bool value) {
    for (auto& screen : screens) {
        if (screen) screen->gameObject()->SetActive(value);
    }
}

void BaseUI::OnClickBackButton() {
    // Counts down from the last screen: with three, i is 2, 1, 0; with none the body never runs.
    for (size_t i = screens.size(); i-- > 0;) {
        BaseScreen* screen = screens[i].get();
        if (screen && screen->gameObject()->activeInHierarchy()) {
            screen->OnClickBackButton();
            return;
        }
    }
}

BaseScreen* BaseUI::FindScreen(const std::string& key) const {
    auto it = screenList.find(key);
    if (it == screenList.end()) {
        engine::Debug::LogError("BaseUI: no screen '" + key + "' among the templates");
        return nullptr;
    }
    return it->second.get();
}

}  // namespace tarnwick

#pragma once
// A screen container on a UI canvas: at creation it makes one screen per template, stretched over
// the container and keyed by the short class name of its screen component ("PlayScreen"); Init
// prepares and hides them all. Later templates lie above earlier ones, so the back key goes to
// the last open screen.

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/core.h"
#include "library/screens/base_screen.h"

namespace engine {
class Canvas;
}

namespace tarnwick {

class BaseUI : public engine::Behaviour {
public:
    // The creation handler; a derived container calls it first when it extends it.
    void Awake() override;

    // The templates, set on the object before it wakes; their order is the screens' order.
    std::vector<engine::Prefab> screenPrefabs;

    engine::Canvas* Canvas() const { return canvas_.get(); }

    // Calls every screen's Init once, in template order, and hides it.
    void Init();
    void SetScreensActive(bool value);
    // The screen keyed by T's class name; null (with an error) when no template made one.
    template <class T>
    T* GetScreen() const;
    template <class T>
    void ShowScreen() const {
        if (T* screen = GetScreen<T>()) static_cast<BaseScreen*>(screen)->Show();
    }
    // Gives the back key to the topmost open screen; nothing when none is open.
    virtual void OnClickBackButton();

    // The short class name of a type, without namespaces ("tarnwick::CautionScreen" gives
    // "CautionScreen").
    static std::string ScreenKey(const std::type_info& type);

protected:
    BaseUI() = default;
    BaseScreen* FindScreen(const std::string& key) const;

    std::vector<engine::Ref<BaseScreen>> screens;
    std::map<std::string, engine::Ref<BaseScreen>> screenList;

private:
    engine::Ref<engine::Canvas> canvas_;
};

template <class T>
T* BaseUI::GetScreen() const {
    static_assert(std::is_base_of_v<BaseScreen, T>, "GetScreen needs a screen type");
    BaseScreen* screen = FindScreen(ScreenKey(typeid(T)));
    if (!screen) return nullptr;
    T* typed = dynamic_cast<T*>(screen);
    if (!typed) {
        engine::Debug::LogError("BaseUI: the screen '" + ScreenKey(typeid(T)) +
                                "' is of another type");
    }
    return typed;
}

}  // namespace tarnwick

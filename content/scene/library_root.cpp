#include "content/scene/library_root.h"

#include "content/screens/flag_atlas.h"
#include "content/screens/overlay_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "library/ads/house_ad_manager.h"
#include "library/data/access_manager.h"
#include "library/data/data_manager.h"
#include "library/data/io_game_manager.h"
#include "library/data/publish_manager.h"
#include "library/shell/device_manager.h"
#include "library/shell/game_manager.h"
#include "library/shell/object_manager.h"
#include "library/sound/sound_manager_builder.h"

namespace content {

using engine::GameObject;

namespace {

GameObject* Singleton(const char* name, GameObject* root) {
    return GameObject::Create(name, root->transform());
}

}  // namespace

GameObject* MakeScreenCanvas(const std::string& name, engine::Transform* parent, int sortingOrder,
                             bool awake) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
    if (!awake) go->SetActive(false);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // The whole reference fits on any screen: a phone taller than it matches its width, a wide
    // window its height, so the portrait layout keeps its column and nothing runs off the top.
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    return go;
}

GameObject* BuildLibraryRoot() {
    GameObject* root = GameObject::Create(kLibraryRootName);
    root->SetActive(false);
    root->AddComponent<tarnwick::GameManager>();

    // Creation order of the library singletons: the publishing data must come before the
    // access facts, whose defaults are its release date.
    BuildOverlay(*root);
    auto* publish = Singleton("PublishManager", root)->AddComponent<tarnwick::PublishManager>();
    publish->releaseYear = kReleaseYear;
    publish->releaseMonth = kReleaseMonth;
    publish->releaseDay = kReleaseDay;
    publish->releaseHour = kReleaseHour;
    publish->controllerFolder = kControllerFolder;
    publish->gameFolder = kGameFolder;
    Singleton("AccessManager", root)->AddComponent<tarnwick::AccessManager>();
    Singleton("DeviceManager", root)->AddComponent<tarnwick::DeviceManager>();
    Singleton("IoGameManager", root)->AddComponent<tarnwick::IoGameManager>()->flagAtlas =
        FlagAtlas();
    Singleton("ObjectManager", root)->AddComponent<tarnwick::ObjectManager>();
    // The studio's site and the list files stay empty until a build sets them: no download.
    Singleton("HouseAdManager", root)->AddComponent<tarnwick::HouseAdManager>();
    tarnwick::BuildSoundManager(*root);
    Singleton("DataManager", root)->AddComponent<tarnwick::DataManager>();
    // The advertisement facade has no instance here: the game's ads go through the SDK bridge.

    root->SetActive(true);
    return root;
}

}  // namespace content

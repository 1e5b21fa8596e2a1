#include "content/library_root.h"

#include "content/overlay_builder.h"
#include "library/device_manager.h"
#include "library/game_manager.h"
#include "library/object_manager.h"
#include "library/sound_manager_builder.h"

namespace content {

using engine::GameObject;

namespace {

GameObject* Singleton(const char* name, GameObject* root) {
    return GameObject::Create(name, root->transform());
}

}  // namespace

GameObject* BuildLibraryRoot() {
    GameObject* root = GameObject::Create(kLibraryRootName);
    root->SetActive(false);
    root->AddComponent<tarnwick::GameManager>();

    // Creation order of the library singletons. Those marked "later" join here when they exist;
    // the publishing data must come before the access facts, whose defaults are its release date.
    BuildOverlay(*root);
    // later: PublishManager (publishing data and the rate-app flow)
    // later: AccessManager (access facts)
    Singleton("DeviceManager", root)->AddComponent<tarnwick::DeviceManager>();
    // later: IoGameManager (opponent names and countries)
    Singleton("ObjectManager", root)->AddComponent<tarnwick::ObjectManager>();
    // later: HouseAdManager (house advertisements)
    tarnwick::BuildSoundManager(*root);
    // later: DataManager (data loading), AdManager (advertisement facade)

    root->SetActive(true);
    return root;
}

}  // namespace content

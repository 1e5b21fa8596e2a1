/*
 * Builds and tears down a complete house advertisement scene for the tests that derive from it.
 * NewRun ends the run before it and creates the publishing data, data loader and manager under one
 * inactive root, which wakes only once the settings are in place; MakePanel wires a panel in the
 * same way under a canvas of its own. Saved preferences and cached files outlive a run, so calling
 * NewRun twice acts like starting the game again. Anything a test wants changed in the settings
 * has to be set before NewRun, which copies them into the components.
 */
#pragma once
// A scene for the house advertisements: publishing data pointing at a test address, the data
// loader and the manager with the list files "version.txt" and "list.txt", and a panel built by
// code. A new run tears the scene down and builds it again over the same store and cache.

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "library/ads/house_ad_manager.h"
#include "library/ads/house_ad_native.h"
#include "library/data/data_manager.h"
#include "library/data/publish_manager.h"
#include "platform/device/device_services.h"
#include "tests/library/data/library_data_fixture.h"

namespace tarnwick::testing {

// The list of the worked examples, its addresses under `base`.
inline std::string HouseAdList(const std::string& base) {
    // The first line carries the video folder in its second column and the next is a header row.
    // Titles above the "-" row are boost titles, those below it normal ones. Title 2 gives its
    // video as a full address, while 1 and 3 give a bare name that is looked up in the video
    // folder.
    return "HEAD\t" + base +
           "/videos\n"
           "no\tpackage\tstore\tios\tiosStore\tvideo\tname\tcontents\n"
           "1\tpuzzle\t\tid1\thttps://ios.invalid/puzzle\tpuzzle.mp4\tPuzzle Go\tA puzzle\n"
           "-\t\t\t\t\t\t\t\n"
           "2\tcom.other.run\thttps://store.invalid/run\t\t\t" +
           base +
           "/v/run.mp4\tRun Run\tRunner\n"
           "3\tcom.other.jump\t\t\t\tjump.mp4\tJump\tJumper";
}

class HouseAdTest : public LibraryDataTest {
protected:
    // Runs before the base fixture is taken apart, so the scene goes while the engine still
    // exists.
    ~HouseAdTest() override { EndRun(); }

    void NewRun(const std::string& domain) {
        EndRun();
        root = engine::GameObject::Create("Library");
        root->SetActive(false);
        auto* publish = engine::GameObject::Create("PublishManager", root->transform())
                            ->AddComponent<PublishManager>();
        // This date, 10 March 2024, is what the manager reports as its list stamp while none has
        // been saved.
        publish->releaseYear = 2024;
        publish->releaseMonth = 3;
        publish->releaseDay = 10;
        publish->releaseHour = 0;
        publish->domain = domain;
        publish->controllerFolder = "ctrl";
        engine::GameObject::Create("DataManager", root->transform())->AddComponent<DataManager>();
        manager = engine::GameObject::Create("HouseAdManager", root->transform())
                      ->AddComponent<HouseAdManager>();
        manager->nativeVersionTextFile = versionFile;
        manager->nativeDataTextFile = listFile;
        root->SetActive(true);
        endActions = 0;
        // Added anew for each run. The tests expect a count of 1 after a second run too, so no
        // handler of an earlier run may still be attached.
        HouseAdManager::LoadNativeDataEndAction += [this] { ++endActions; };
    }
    void EndRun() {
        // Destroyed at once and not at the end of a frame, so nothing of the old run is left when
        // NewRun builds the next. A Ref to a destroyed object tests false, which makes a second
        // call harmless.
        if (root) engine::Object::DestroyImmediate(root.get());
        if (canvas) engine::Object::DestroyImmediate(canvas.get());
    }
    void Install(const std::string& package) {
        platform::Device::services().installedPackages.insert(package);
    }
    std::filesystem::path CacheFile() const { return cache.path() / listFile; }
    engine::LocalDateTime SavedStamp() const { return HouseAdManager::LastUpdateHouseAdNative(); }

    // A panel under a canvas of its own, woken active.
    HouseAdNative* MakePanel() {
        if (!canvas) {
            canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        auto child = [](const char* name, engine::Transform* parent) {
            return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        };
        engine::GameObject* panel = child("HouseAdNative", canvas->transform());
        panel->SetActive(false);
        auto* ad = panel->AddComponent<HouseAdNative>();
        ad->ad = child("Ad", panel->transform());
        ad->noAd = child("NoAd", panel->transform());
        ad->loadingImage = child("Loading", panel->transform());
        ad->commingSoonText = child("ComingSoon", panel->transform());
        ad->button = panel->AddComponent<engine::Button>();
        ad->gameName = child("Name", ad->ad->transform())->AddComponent<engine::Text>();
        ad->video = child("Video", ad->ad->transform())->AddComponent<VideoPlayer>();
        for (auto& hidden : {ad->noAd, ad->loadingImage, ad->commingSoonText})
            hidden->SetActive(false);
        panel->SetActive(true);
        return ad;
    }

    std::string versionFile = "version.txt";
    std::string listFile = "list.txt";
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> canvas;
    // Points into the scene under root, so it is valid only until the next EndRun or NewRun.
    HouseAdManager* manager = nullptr;
    int endActions = 0;
};

}  // namespace tarnwick::testing

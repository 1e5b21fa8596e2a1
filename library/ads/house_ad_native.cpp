/*
 * Shows one house advertisement in a panel, steered by the manager's static flags. When the
 * manager raises its list-read event, Init chooses between hiding the panel, the loading picture
 * and the advertisement; ShowAd then asks the manager for a title and starts the routine that
 * waits for the video. During that wait the video hangs at the scene root, and AttachVideo brings
 * it back under `ad` once it is prepared or the panel is disabled.
 */
#include "library/ads/house_ad_native.h"

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "library/ads/house_ad_manager.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void HouseAdNative::Awake() {
    // The layout is recorded before the video first leaves the panel: AttachVideo restores the
    // position and PlayVideoRoutine the scale, with x standing for all three axes.
    if (video) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(video->transform()))
            videoPosition_ = rect->anchoredPosition();
        videoScale_ = video->transform()->localScale().x;
    }
    engine::Ref<HouseAdNative> self(this);
    if (button) {
        button->onClick += [self] {
            if (self) self->OnClickButton();
        };
    }
    // The event is static and outlives the panel, so the token is kept for OnDestroy to remove the
    // handler.
    endActionToken_ = HouseAdManager::LoadNativeDataEndAction += [self] {
        if (self) self->Init();
    };
}

void HouseAdNative::OnDisable() {
    // A video detached while loading goes back under the panel, never stays at the scene root.
    AttachVideo();
}

void HouseAdNative::OnDestroy() {
    HouseAdManager::LoadNativeDataEndAction.Remove(endActionToken_);
    endActionToken_ = 0;
}

void HouseAdNative::Init() {
    // An earlier Init may have switched the panel off, and ShowAd does nothing on an inactive one.
    gameObject()->SetActive(true);
    SetActive(ad, false);
    SetActive(noAd, false);
    SetActive(loadingImage, false);
    SetActive(commingSoonText, false);
    if (!HouseAdManager::HaveToShowNativeBoost && !HouseAdManager::HaveToShowNativeNormal) {
        gameObject()->SetActive(false);
        return;
    }
    if (!HouseAdManager::LoadedNativeData) {
        SetActive(loadingImage, true);
        return;
    }
    SetActive(ad, true);
    ShowAd();
}

void HouseAdNative::ShowAd() {
    if (!gameObject()->activeInHierarchy()) return;
    // If this panel last drew title 2 and the shared index is now 3, the video has to be loaded
    // anew.
    if (contentsIndex_ != -1 && contentsIndex_ != HouseAdManager::NativeIndex()) haveToLoad_ = true;
    std::string name;
    contentsIndex_ =
        HouseAdManager::LoadNativeData(video, image, storeLink_, name, contents_, haveToLoad_);
    if (!name.empty() && gameName) gameName->SetText(name);
    if (video) {
        video->gameObject()->SetActive(true);
        MonoBehaviourExtensions::SafeStartCoroutine(this, playVideoRoutine_, PlayVideoRoutine());
    }
    HouseAdManager::NativeShowNum(HouseAdManager::NativeShowNum() + 1);
}

engine::Routine HouseAdNative::PlayVideoRoutine() {
    SetActive(loadingImage, true);
    if (!video) co_return;
    video->transform()->SetParent(nullptr, false);
    video->Play();
    // `video` is tested again after each wait because it can be destroyed meanwhile. The wait has
    // no time limit.
    while (video && !video->isPrepared()) {
        co_await engine::WaitForSecondsRealtime(kReplayInterval);
        if (video && !video->isPrepared()) video->Play();
    }
    SetActive(loadingImage, false);
    AttachVideo();
    if (video) {
        video->transform()->SetLocalScale({videoScale_, videoScale_, videoScale_});
        video->playbackSpeed = 1;
    }
}

void HouseAdNative::AttachVideo() {
    if (!video || !ad || video->transform()->parent() == ad->transform()) return;
    if (engine::Scene::IsDying(ad->transform())) {
        // The panel is going: its detached video goes with it.
        engine::Object::Destroy(video->gameObject());
        return;
    }
    video->transform()->SetParent(ad->transform(), false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(video->transform()))
        rect->SetAnchoredPosition(videoPosition_);
}

void HouseAdNative::OnClickButton() {
    if (noAd && noAd->activeSelf()) return;
    HouseAdManager::NativeClicked(true);
    engine::Application::OpenURL(storeLink_);
}

}  // namespace tarnwick

#pragma once
// A house-advertisement panel: plays the advertised game's video, shows its name and opens its
// store page when tapped. It prepares itself whenever the manager has read a list.

#include <string>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "library/ads/video_player.h"

namespace tarnwick {

class HouseAdNative : public engine::Behaviour {
public:
    static constexpr float kReplayInterval = 0.2f;

    engine::Ref<engine::GameObject> ad;
    engine::Ref<engine::GameObject> noAd;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> gameName;
    engine::Ref<VideoPlayer> video;
    engine::Ref<engine::RawImage> image;
    engine::Ref<engine::GameObject> loadingImage;
    engine::Ref<engine::GameObject> commingSoonText;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();
    void ShowAd();
    void OnClickButton();

    const std::string& storeLink() const { return storeLink_; }
    int contentsIndex() const { return contentsIndex_; }

private:
    engine::Routine PlayVideoRoutine();
    void AttachVideo();

    engine::Vector2 videoPosition_{0, 0};
    float videoScale_ = 1;
    std::string storeLink_;
    std::string contents_;
    bool haveToLoad_ = true;
    int contentsIndex_ = 0;
    engine::Coroutine playVideoRoutine_;
    engine::EventToken endActionToken_ = 0;
};

}  // namespace tarnwick

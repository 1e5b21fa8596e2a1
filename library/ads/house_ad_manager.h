#pragma once
// House advertisements: a version file and a tab-separated list of the studio's other titles,
// downloaded from the studio's site, the list kept in the cache folder and split into a boost
// list and a normal list; and the rotation that picks the title a panel shows (3 shows each, 6
// once tapped, installed titles skipped).
//
// The studio's site is a setting: with an empty `PublishManager` domain or file names nothing is
// downloaded. Every name taken from the list passes DataManager::CachePath before it becomes a
// file; store links and downloads must be http or https addresses.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/local_time.h"
#include "engine/ui/raw_image.h"
#include "library/ads/house_ad_native_data.h"
#include "library/ads/video_player.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class HouseAdManager : public engine::Behaviour, public Singleton<HouseAdManager> {
public:
    static HouseAdManager* instance() { return Instance(); }

    std::string nativeVersionTextFile;
    std::string nativeDataTextFile;
    int defaultShowNum = 3;
    int clickedShowNum = 6;

    static inline std::string NativeVideoFolderUrl;
    static inline std::vector<HouseAdNativeData> NativeBoostDatas;
    static inline std::vector<HouseAdNativeData> NativeNormalDatas;
    static inline bool HaveToShowNativeBoost = false;
    static inline bool HaveToShowNativeNormal = false;
    static inline bool LoadedNativeData = false;
    static inline std::optional<engine::LocalDateTime> nativeUpdateDate;
    // After the download routine has read a list.
    static inline engine::Event<> LoadNativeDataEndAction;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads a list text into the two lists (cleared first).
    static void LoadNativeDatas(std::string_view text);
    // Picks the title to show, starts loading its video when needed, fills the texts and
    // answers the title's position in the active list (0 when the list is empty).
    static int LoadNativeData(engine::Ref<VideoPlayer> video, engine::Ref<engine::RawImage> image,
                              std::string& storeLink, std::string& gameName, std::string& contents,
                              bool& haveToLoad);

    static int NativeIndex();
    static void NativeIndex(int value);
    static int NativeShowNum();
    static void NativeShowNum(int value);
    static bool NativeClicked();
    static void NativeClicked(bool value);
    static engine::LocalDateTime LastUpdateHouseAdNative();
    static void UpdateLastHouseAdNativeDate(const engine::LocalDateTime& date);
    static bool HouseAdPopupState();
    static void HouseAdPopupState(bool value);
    static engine::LocalDateTime LastUpdateHouseAdPopup();
    static void UpdateLastHouseAdPopupDate(const engine::LocalDateTime& date);

    // "<temporary cache folder>/<nativeDataTextFile>", or empty when the name is unusable.
    std::string CacheFilePath() const;
    bool Configured() const;

private:
    static void ResetStatics();
    static std::optional<HouseAdNativeData> ReadTitle(const std::vector<std::string>& columns);
    engine::Routine DownloadRoutine();

    // Where the download routine fetches the version and the list.
    std::string versionUrl_;
    std::string listUrl_;
};

}  // namespace tarnwick

// Fuzz target of the house-advertisement readers: any bytes as a list text and as a version
// text. Reading never fails; every title it keeps has an http or https store link and a
// package name; a version stamp, when one is read, is a real date of this century; the video
// names pass the cache-name guard or are refused, never anything between.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/app/web_url.h"
#include "engine/core/core.h"
#include "library/ads/house_ad_manager.h"
#include "library/data/data_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine* engine = [] {
        engine::Debug::SetSink([](engine::LogType, const std::string&) {});
        return new engine::Engine();
    }();
    (void)engine;
    static const std::filesystem::path folder = std::filesystem::temp_directory_path();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tarnwick::HouseAdManager::LoadNativeDatas(text);
    for (const auto* list : {&tarnwick::HouseAdManager::NativeBoostDatas,
                             &tarnwick::HouseAdManager::NativeNormalDatas}) {
        for (const tarnwick::HouseAdNativeData& title : *list) {
            if (title.androidPackageName.empty()) std::abort();
            if (!engine::CheckWebUrl(title.androidStoreLink, false).empty()) std::abort();
            const std::string name =
                title.videoFileName.find("http") != std::string::npos
                    ? tarnwick::DataManager::GetFileNameFromUrl(title.videoFileName)
                    : title.videoFileName;
            if (auto path = tarnwick::DataManager::CachePath(folder, name, "list.txt")) {
                if (path->parent_path() != folder) std::abort();
            }
        }
    }
    if (auto stamp = tarnwick::DataManager::GetDateTime(text)) {
        if (!stamp->valid() || stamp->year < 2000 || stamp->year > 2099 || stamp->minute != 0)
            std::abort();
    }
    (void)tarnwick::DataManager::StringToIntList(text);
    return 0;
}

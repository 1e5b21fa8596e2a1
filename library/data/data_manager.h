#pragma once
// The library's loader of data: packaged texts, texts, pictures and videos downloaded over HTTP
// with a copy kept in a local file, and a few parsing and colour helpers. Every operation is
// static; the routines that must outlive their caller run on the manager's instance.
//
// Routines take their arguments by value. A text result is a shared buffer, so the routine that
// fills it and the one that reads it never hold a reference into a dead frame. Downloads wait
// for a connection and retry failed requests without end, a second apart in game time; the
// parse routine gives up after 11 tries. Cache files are written beside their target and renamed
// over it, so a killed write never leaves a partial file under the real name.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/local_time.h"
#include "engine/ui/raw_image.h"
#include "library/ads/video_player.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/shell/singleton.h"

namespace tarnwick {

// The names of an enumeration in declaration order, for GetEnumFromString. Specialise with
//   static constexpr std::array<std::pair<T, std::string_view>, N> values = {...};
template <class T>
struct EnumNames;

class DataManager : public engine::Behaviour, public Singleton<DataManager> {
public:
    using TextBuffer = std::shared_ptr<std::string>;
    using ParseFunction = std::function<void(const std::string&)>;

    void Awake() override;
    void OnDestroy() override;

    // Comma-separated decimals; "" is []. Pieces that are no 32-bit decimal are skipped with one
    // warning for the whole text.
    static std::vector<int> StringToIntList(std::string_view value);
    // The packaged text "Data/" + fileName; "" (with an error logged) when missing or empty.
    static std::string GetStringFromLocalText(const std::string& fileName);
    // The value whose name equals `value` trimmed, ignoring case; else the first value.
    template <class T>
    static T GetEnumFromString(std::string_view value);
    // The part after the last "/", the whole text when there is none.
    static std::string GetFileNameFromUrl(const std::string& url);
    // Creates the folder of `localPath` (up to and including its last "/") with its parents.
    static void FindAndCreateFolder(const std::string& localPath);
    // A version stamp "yy.MM.dd" or "yy.MM.dd.HH" from the first tab field of the first line;
    // none (with a warning) when the text holds no such stamp.
    static std::optional<engine::LocalDateTime> GetDateTime(std::string_view text);
    // Whether the bytes begin like a PNG or a JFIF JPEG; logs "Texture cannot be loaded" if not.
    static bool CheckPngFile(std::span<const uint8_t> data);
    static engine::Color ConvertColorValueInHalf(engine::Color color);
    static engine::Color ReduceColorValueByRatio(engine::Color color, float ratio);

    // `folder` / `name` for a name that came from downloaded data, or none with a warning: the
    // name must be a plain file name (no folder part, no dots-only name, no control characters,
    // at most 255 bytes), differ from `reservedName`, and the path must stay in the folder.
    static std::optional<std::filesystem::path> CachePath(const std::filesystem::path& folder,
                                                          std::string_view name,
                                                          std::string_view reservedName = {});

    static void LoadCachedWebText(TextBuffer result, std::string localPath, std::string webUrl);
    static engine::Routine LoadCachedWebTextRoutine(TextBuffer result, std::string localPath,
                                                    std::string webUrl);
    static engine::Routine LoadWebTextRoutine(TextBuffer result, std::string webUrl);
    static engine::Routine LoadWebTextAndParseRoutine(std::string webUrl,
                                                      ParseFunction parseFunction);
    static void LoadCachedWebImage(std::string localPath, std::string webUrl,
                                   engine::Ref<engine::RawImage> rawImage,
                                   Action finishLoadEvent = {});
    static engine::Routine LoadCachedWebImageRoutine(std::string localPath, std::string webUrl,
                                                     engine::Ref<engine::RawImage> rawImage,
                                                     Action finishLoadEvent = {});
    static void LoadCachedWebVideo(std::string localPath, std::string webUrl,
                                   engine::Ref<VideoPlayer> video, Action finishLoadEvent = {});
    static engine::Routine LoadCachedWebVideoRoutine(std::string localPath, std::string webUrl,
                                                     engine::Ref<VideoPlayer> video,
                                                     Action finishLoadEvent = {});

    // Waits while the device reports no network reachability, looking again every second of
    // real time.
    static engine::Routine WaitForConnection();

private:
    // Starts `routine` on the instance; without one, logs that it was dropped.
    static void StartOnInstance(engine::Routine routine, const char* what);
};

template <class T>
T DataManager::GetEnumFromString(std::string_view value) {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!value.empty() && blank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && blank(value.back()))
        value.remove_suffix(1);
    const std::string wanted = lower(value);
    for (const auto& [enumValue, name] : EnumNames<T>::values) {
        if (lower(name) == wanted) return enumValue;
    }
    return EnumNames<T>::values.front().first;
}

}  // namespace tarnwick

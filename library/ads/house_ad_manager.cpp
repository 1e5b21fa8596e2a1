/*
 * Downloads a tab-separated list of advertised games, caches it and hands out one title at a time
 * for a native ad panel. Start reads the cache when offline and launches DownloadRoutine, which
 * compares date stamps to choose between cache and download. Either way LoadNativeDatas parses the
 * text into two static lists, boost and normal. LoadNativeData then picks a title from them, using
 * a position, show count and clicked mark kept in PlayerPrefs, so the rotation carries on across
 * runs.
 */
#include "library/ads/house_ad_manager.h"

#include <filesystem>
#include <system_error>

#include "engine/app/application.h"
#include "engine/app/files.h"
#include "engine/app/player_prefs.h"
#include "engine/app/web_url.h"
#include "library/data/data_manager.h"
#include "library/data/publish_manager.h"
#include "library/data/url_escape.h"
#include "library/shell/device_manager.h"

namespace tarnwick {

using engine::Debug;
using engine::LocalDateTime;
using engine::PlayerPrefs;

namespace {

// Empty fields are kept and there is at least one part: "a", tab, tab, "b" gives three parts, and
// an empty text gives one empty part. LoadNativeDatas depends on this when it reads the first line
// without a size check.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string WithoutCr(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A carriage return is dropped just before a line feed; one standing alone stays in the
        // text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

bool IsWebAddress(const std::string& url) {
    // CheckWebUrl answers with text when it objects, so an empty answer means the address is
    // accepted.
    return engine::CheckWebUrl(url, false).empty();
}

// The saved date of four keys, the release date's parts by default.
// The saved date of four keys, the release date's parts by default; none when the saved parts
// form no date.
std::optional<LocalDateTime> StoredDate(const char* yearKey, const char* monthKey,
                                        const char* dayKey, const char* hourKey) {
    // Each part falls back on its own, so with no key saved the result is the release date down to
    // the hour, while a partly saved date mixes both sources.
    const LocalDateTime release = PublishManager::ReleaseDate();
    const int year = PlayerPrefs::GetInt(yearKey, release.year);
    const int month = PlayerPrefs::GetInt(monthKey, release.month);
    const int day = PlayerPrefs::GetInt(dayKey, release.day);
    const int hour = PlayerPrefs::GetInt(hourKey, release.hour);
    return LocalDateTime::Make(year, month, day, hour);
}

LocalDateTime SavedDate(const char* yearKey, const char* monthKey, const char* dayKey,
                        const char* hourKey) {
    // Callers here get a usable date in any case. DownloadRoutine calls StoredDate directly
    // instead, because it has to tell a damaged stamp from a real one.
    if (auto date = StoredDate(yearKey, monthKey, dayKey, hourKey)) return *date;
    Debug::LogWarning(std::string("HouseAdManager: the saved ") + yearKey +
                      " date is no date; using the release date");
    return PublishManager::ReleaseDate();
}

void SaveDate(const LocalDateTime& date, const char* yearKey, const char* monthKey,
              const char* dayKey, const char* hourKey) {
    PlayerPrefs::SetInt(yearKey, date.year);
    PlayerPrefs::SetInt(monthKey, date.month);
    PlayerPrefs::SetInt(dayKey, date.day);
    PlayerPrefs::SetInt(hourKey, date.hour);
}

std::optional<std::string> ReadCache(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // The error_code overload reports a file system failure as "not a regular file" instead of
    // throwing. An empty file counts as no cache, so a returned text has content.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto text = engine::files::ReadText(path);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

}  // namespace

void HouseAdManager::Awake() {
    if (!RegisterInstance(this)) return;
    ResetStatics();
}

void HouseAdManager::OnDestroy() {
    // Destroying a duplicate must not wipe the lists that the registered instance has loaded.
    if (Instance() == this) ResetStatics();
    ClearInstance(this);
}

void HouseAdManager::ResetStatics() {
    NativeVideoFolderUrl.clear();
    NativeBoostDatas.clear();
    NativeNormalDatas.clear();
    HaveToShowNativeBoost = false;
    HaveToShowNativeNormal = false;
    LoadedNativeData = false;
    nativeUpdateDate.reset();
    LoadNativeDataEndAction.Clear();
}

bool HouseAdManager::Configured() const {
    return !PublishManager::Domain().empty() && !nativeVersionTextFile.empty() &&
           !nativeDataTextFile.empty();
}

std::string HouseAdManager::CacheFilePath() const {
    if (nativeDataTextFile.empty()) return {};
    auto path =
        DataManager::CachePath(engine::Application::temporaryCachePath(), nativeDataTextFile);
    // A refused name becomes an empty path, which ReadCache treats as no cache and Start as a
    // reason not to download.
    return path ? path->string() : std::string();
}

void HouseAdManager::Start() {
    const std::string cachePath = CacheFilePath();
    // DownloadRoutine begins by waiting for a connection, so an offline player would have no
    // titles until then. Reading the cache here makes the last list available at once, even when
    // no download is configured.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        if (auto text = ReadCache(cachePath)) {
            LoadNativeDatas(*text);
            LoadedNativeData = true;
        }
    }
    if (!Configured()) {
        Debug::Log("HouseAdManager: no studio site or list files are set; nothing is downloaded");
        return;
    }
    if (cachePath.empty()) return;  // the list's name was refused with a warning
    const std::string folder = PublishManager::Domain() + "/" + PublishManager::ControllerFolder();
    versionUrl_ = folder + "/" + nativeVersionTextFile;
    listUrl_ = folder + "/" + nativeDataTextFile;
    StartCoroutine(DownloadRoutine());
}

engine::Routine HouseAdManager::DownloadRoutine() {
    const std::string cachePath = CacheFilePath();
    co_await DataManager::WaitForConnection();

    // The text lives in a shared_ptr because the download fills it while this coroutine is
    // suspended; both sides hold on to it.
    auto version = std::make_shared<std::string>();
    co_await DataManager::LoadWebTextRoutine(version, versionUrl_);
    nativeUpdateDate = DataManager::GetDateTime(*version);

    std::optional<std::string> cached = ReadCache(cachePath);
    // A damaged saved stamp cannot vouch for the cache: the list is fetched again.
    const auto saved = StoredDate("HouseAdNativeYear", "HouseAdNativeMonth", "HouseAdNativeDay",
                                  "HouseAdNativeHour");
    if (!saved) {
        Debug::LogWarning("HouseAdManager: the saved list stamp is no date; the list is fetched");
        cached.reset();
    }
    std::string text;
    // An unreadable downloaded stamp keeps what is cached; with no cache the list is fetched and
    // the saved stamp stays as it was.
    if (cached && (!nativeUpdateDate || *saved >= *nativeUpdateDate)) {
        // Equal stamps keep the cache: saved hour 10 against downloaded hour 10 of the same day
        // reuses it, while a downloaded hour 11 fetches the list.
        text = std::move(*cached);
    } else {
        auto list = std::make_shared<std::string>();
        co_await DataManager::LoadWebTextRoutine(list, listUrl_);
        if (list->empty()) {
            Debug::LogWarning("HouseAdManager: the list file is empty; it is not cached");
            // With neither a list nor a cache the routine ends here, so LoadedNativeData is not
            // set and the end action does not run.
            if (!cached) co_return;
            text = std::move(*cached);
        } else {
            // The folder must exist before the atomic write below.
            DataManager::FindAndCreateFolder(cachePath);
            // The stamp is saved only once its list is on disk, so an interrupted run never
            // keeps an older list under the newer stamp.
            if (engine::files::WriteTextAtomic(cachePath, *list)) {
                if (nativeUpdateDate) UpdateLastHouseAdNativeDate(*nativeUpdateDate);
            } else {
                Debug::LogWarning("HouseAdManager: the list could not be cached at " + cachePath);
            }
            // The fresh list is used for this run even when it could not be written to disk.
            text = std::move(*list);
        }
    }
    LoadNativeDatas(text);
    // The flag is raised after the lists are filled and before the action is invoked, so listeners
    // find both ready.
    LoadedNativeData = true;
    LoadNativeDataEndAction.Invoke();
}

std::optional<HouseAdNativeData> HouseAdManager::ReadTitle(
    const std::vector<std::string>& columns) {
    // Columns 1 to 7 are read, which takes at least eight; column 0 is ignored, as is anything
    // past column 7.
    if (columns.size() < 8) {
        Debug::LogWarning("HouseAdManager: a title line has " + std::to_string(columns.size()) +
                          " columns, not 8; it is skipped");
        return std::nullopt;
    }
    HouseAdNativeData data;
    data.androidPackageName = columns[1];
    // A short name such as "puzzle" gets the prefix, while "org.example.puzzle" already has a dot
    // and stays as it is.
    if (data.androidPackageName.find('.') == std::string::npos)
        data.androidPackageName = "com.tarnwick." + data.androidPackageName;
    data.androidStoreLink = columns[2];
    // A link column without "http" silently falls back to the store page; one that contains it but
    // fails the address check is reported first.
    const bool hasLink = data.androidStoreLink.find("http") != std::string::npos;
    if (hasLink && !IsWebAddress(data.androidStoreLink)) {
        Debug::LogWarning("HouseAdManager: the store link of " + data.androidPackageName +
                          " is no http or https address; its store page is used");
    }
    if (!hasLink || !IsWebAddress(data.androidStoreLink)) {
        data.androidStoreLink =
            PublishManager::AndroidAppPagePrefix() + EscapeUrlPart(data.androidPackageName);
    }
    data.iosPackageName = columns[3];
    data.iosStoreLink = columns[4];
    data.videoFileName = columns[5];
    data.gameName = columns[6];
    data.contents = columns[7];
    // The installed state is taken once, while the list is read, so a game installed later counts
    // as missing until the next reading.
    data.installed = DeviceManager::IsPackageInstalled(data.androidPackageName);
    return data;
}

void HouseAdManager::LoadNativeDatas(std::string_view text) {
    // A second reading in the same run replaces the lists, so saved positions keep pointing at
    // the same titles.
    NativeVideoFolderUrl.clear();
    NativeBoostDatas.clear();
    NativeNormalDatas.clear();
    HaveToShowNativeBoost = false;
    HaveToShowNativeNormal = false;

    const std::vector<std::string> lines = Split(WithoutCr(text), '\n');
    // The first line carries the video folder in its second column. A missing folder matters just
    // for videos named without a full address.
    const std::vector<std::string> head = Split(lines[0], '\t');
    if (head.size() >= 2) {
        NativeVideoFolderUrl = head[1];
    } else {
        Debug::LogWarning("HouseAdManager: the list names no video folder");
    }

    // Reads titles from line `first` up to a line without a package column; answers that line.
    auto readSection = [&lines](size_t first, std::vector<HouseAdNativeData>& into, bool& due) {
        size_t at = first;
        for (; at < lines.size(); ++at) {
            const std::vector<std::string> columns = Split(lines[at], '\t');
            // Only a missing or empty package column ends a section. A line that ReadTitle rejects
            // for having too few columns is skipped and the reading goes on.
            if (columns.size() < 2 || columns[1].empty()) break;
            if (auto data = ReadTitle(columns)) {
                // One title that is not installed is enough to make the section due; a section
                // whose games are all installed leaves the flag false.
                if (!data->installed) due = true;
                into.push_back(std::move(*data));
            }
        }
        return at;
    };
    // Titles start at line index 2, so index 1 is passed over. If indexes 2 to 4 hold boost titles
    // and 5 is blank, boostEnd is 5 and the normal titles start at 6. Without such a separator
    // boostEnd equals the line count and there is no normal section.
    const size_t boostEnd = readSection(2, NativeBoostDatas, HaveToShowNativeBoost);
    if (boostEnd < lines.size())
        readSection(boostEnd + 1, NativeNormalDatas, HaveToShowNativeNormal);
}

int HouseAdManager::LoadNativeData(engine::Ref<VideoPlayer> video,
                                   engine::Ref<engine::RawImage> /*image*/, std::string& storeLink,
                                   std::string& gameName, std::string& contents, bool& haveToLoad) {
    // Both lists share one saved position, so a switch from boost to normal can leave it past the
    // end; the range check below covers that.
    std::vector<HouseAdNativeData>& list =
        HaveToShowNativeBoost ? NativeBoostDatas : NativeNormalDatas;
    if (list.empty()) return 0;
    HouseAdManager* self = Instance();
    // A title the player has clicked may have a different number of showings. This function
    // compares the count and resets it on a change of title, but does not raise it.
    const int shows = self ? (NativeClicked() ? self->clickedShowNum : self->defaultShowNum)
                           : (NativeClicked() ? 6 : 3);
    const int size = static_cast<int>(list.size());
    int index = NativeIndex();
    // A position beyond a shorter list counts as used up.
    const bool inRange = index >= 0 && index < size;
    const bool due =
        inRange && NativeShowNum() < shows && !list[static_cast<size_t>(index)].installed;
    // The caller already has this title loaded, so its texts and video are left as they are.
    if (due && !haveToLoad) return index;
    if (!due) {
        NativeShowNum(0);
        NativeClicked(false);
        // Starting from -1 makes the first candidate 0 when the saved position is out of range.
        // With 4 titles and position 2 the order is 3, 0, 1, 2: the current title comes last, so
        // it repeats if no other is uninstalled. If all are installed, chosen keeps its initial
        // value.
        const int from = inRange ? index : -1;
        int chosen = inRange ? index : 0;
        for (int step = 1; step <= size; ++step) {
            const int at = ((from + step) % size + size) % size;
            if (!list[static_cast<size_t>(at)].installed) {
                chosen = at;
                break;
            }
        }
        index = chosen;
        NativeIndex(index);
        haveToLoad = true;
    }

    const HouseAdNativeData& data = list[static_cast<size_t>(index)];
    std::string address, localName;
    // A full address is used as it stands and its file name becomes the local name; a bare name
    // such as "clip.mp4" is looked up in the list's video folder.
    if (data.videoFileName.find("http") != std::string::npos) {
        address = data.videoFileName;
        localName = DataManager::GetFileNameFromUrl(data.videoFileName);
    } else {
        address = NativeVideoFolderUrl + "/" + data.videoFileName;
        localName = data.videoFileName;
    }
    // Videos go into the same cache folder as the list, so the list's file name is handed over
    // too.
    auto path = DataManager::CachePath(
        engine::Application::temporaryCachePath(), localName,
        self ? std::string_view(self->nativeDataTextFile) : std::string_view());
    if (!path) {
        // Refused with a warning; the panel still shows the title's name.
    } else if (!IsWebAddress(address)) {
        Debug::LogWarning("HouseAdManager: the video of " + data.androidPackageName +
                          " has no http or https address; it is not downloaded");
    } else if (self && self->isActiveAndEnabled()) {
        // The coroutine needs an active component to run on. Without one the video is not fetched,
        // but the link and texts below are still filled in.
        self->StartCoroutine(
            DataManager::LoadCachedWebVideoRoutine(path->string(), address, std::move(video)));
    }
    storeLink = data.androidStoreLink;
    gameName = data.gameName;
    contents = data.contents;
    // Clearing the flag lets the next call return early while the same title is still due.
    haveToLoad = false;
    return index;
}

int HouseAdManager::NativeIndex() {
    return PlayerPrefs::GetInt("NativeIndex", 0);
}
void HouseAdManager::NativeIndex(int value) {
    PlayerPrefs::SetInt("NativeIndex", value);
}
int HouseAdManager::NativeShowNum() {
    return PlayerPrefs::GetInt("NativeShowNum", 0);
}
void HouseAdManager::NativeShowNum(int value) {
    PlayerPrefs::SetInt("NativeShowNum", value);
}
bool HouseAdManager::NativeClicked() {
    // Any nonzero stored value counts as clicked, and a missing key as not clicked.
    return PlayerPrefs::GetInt("NativeClicked", 0) != 0;
}
void HouseAdManager::NativeClicked(bool value) {
    PlayerPrefs::SetInt("NativeClicked", value ? 1 : 0);
}
LocalDateTime HouseAdManager::LastUpdateHouseAdNative() {
    return SavedDate("HouseAdNativeYear", "HouseAdNativeMonth", "HouseAdNativeDay",
                     "HouseAdNativeHour");
}
void HouseAdManager::UpdateLastHouseAdNativeDate(const LocalDateTime& date) {
    // The stamp is stored down to the hour; anything finer is not kept, so comparisons work on
    // whole hours of the saved date.
    SaveDate(date, "HouseAdNativeYear", "HouseAdNativeMonth", "HouseAdNativeDay",
             "HouseAdNativeHour");
}
bool HouseAdManager::HouseAdPopupState() {
    // The state is on until something saves it as off, because a missing key reads as 1.
    return PlayerPrefs::GetInt("HouseAdPopupState", 1) == 1;
}
void HouseAdManager::HouseAdPopupState(bool value) {
    PlayerPrefs::SetInt("HouseAdPopupState", value ? 1 : 0);
}
LocalDateTime HouseAdManager::LastUpdateHouseAdPopup() {
    // The popup date has its own four keys, so updating it leaves the list stamp that guards the
    // cache unchanged.
    return SavedDate("HouseAdPopupYear", "HouseAdPopupMonth", "HouseAdPopupDay",
                     "HouseAdPopupHour");
}
void HouseAdManager::UpdateLastHouseAdPopupDate(const LocalDateTime& date) {
    SaveDate(date, "HouseAdPopupYear", "HouseAdPopupMonth", "HouseAdPopupDay", "HouseAdPopupHour");
}

}  // namespace tarnwick

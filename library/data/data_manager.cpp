/*
 * Downloads texts, pictures and videos, keeps them as cache files, and offers helpers for parsing,
 * file names and colours. The public load functions hand a routine to StartOnInstance, which needs
 * an active manager to run it. A cached load tries the local file first, and otherwise downloads,
 * writes the cache and passes the result on. Those downloads repeat until they succeed, whereas
 * LoadWebTextAndParseRoutine gives up after a fixed number of failures. CachePath turns a
 * downloaded name into a path inside a cache folder, or refuses it.
 */
#include "library/data/data_manager.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/app/application.h"
#include "engine/app/files.h"
#include "engine/app/resources.h"
#include "engine/app/web_request.h"
#include "engine/render/texture2d.h"

namespace tarnwick {

using engine::Color;
using engine::Debug;
using engine::WebRequest;
using engine::WebResult;

namespace {

bool Failed(const WebRequest& request) {
    return request.result() != WebResult::Success;
}

// Sends at once, without waiting for a connection. The caller owns the request, and assigning a
// new one over a failed one destroys the old, so its error has to be logged before that.
std::unique_ptr<WebRequest> SendGet(const std::string& url) {
    auto request = WebRequest::Get(url);
    request->Send();
    return request;
}

// Hue is a fraction of a full turn from 0 to 1, and v is the largest of the three channels. Alpha
// is not kept.
struct Hsv {
    float h = 0, s = 0, v = 0;
};

Hsv ToHsv(Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    Hsv out;
    out.v = max;
    // Black and greys have no hue. Leaving here with h and s at 0 also keeps the divisions below
    // away from zero.
    if (max <= 0 || delta <= 0) return out;
    out.s = delta / max;
    float h;
    // Counts hue in sixths of a turn, starting at 0 for red, 2 for green and 4 for blue. Pure
    // green gives 2 / 6 = 0.333. A red with more blue than green comes out negative: (1, 0, 0.5)
    // gives -0.083, which wraps to 0.917.
    if (c.r >= max)
        h = (c.g - c.b) / delta;
    else if (c.g >= max)
        h = 2 + (c.b - c.r) / delta;
    else
        h = 4 + (c.r - c.g) / delta;
    h /= 6;
    if (h < 0) h += 1;
    out.h = h;
    return out;
}

// The inverse of ToHsv, except that the result is opaque whatever alpha the first colour had.
Color FromHsv(Hsv hsv) {
    const float v = std::clamp(hsv.v, 0.f, 1.f);
    if (hsv.s <= 0) return {v, v, v, 1};
    const float h6 = hsv.h * 6;
    // The remainder brings a hue of exactly 1 back to sector 0. With h 0.25 and s and v at 1, h6
    // is 1.5, so sector 1 with f 0.5 gives (0.5, 1, 0).
    const int sector = static_cast<int>(std::floor(h6)) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1 - hsv.s);
    const float q = v * (1 - hsv.s * f);
    const float t = v * (1 - hsv.s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

// Accepts exactly two digits: "07" gives 7, while "7" and "+7" fail and leave `value` alone. The
// casts matter because isdigit is undefined for negative char values.
bool TwoDigits(std::string_view part, int& value) {
    if (part.size() != 2 || !std::isdigit(static_cast<unsigned char>(part[0])) ||
        !std::isdigit(static_cast<unsigned char>(part[1]))) {
        return false;
    }
    value = (part[0] - '0') * 10 + (part[1] - '0');
    return true;
}

bool IsFile(const std::string& path) {
    // With an error code the query does not throw; a path that cannot be examined simply counts as
    // not cached.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void WriteCacheFile(const std::string& localPath, std::span<const uint8_t> bytes) {
    DataManager::FindAndCreateFolder(localPath);
    // A failed write is logged and not reported to the caller, which carries on as after a
    // successful one.
    if (!engine::files::WriteAtomic(localPath, bytes)) {
        Debug::LogWarning("DataManager: could not write the cache file '" + localPath +
                          "'; the download is used from memory");
    }
}

}  // namespace

void DataManager::Awake() {
    RegisterInstance(this);
}

void DataManager::OnDestroy() {
    ClearInstance(this);
}

// Keeps the numbers in order and drops the rest: "3,+4,x,,5" gives 3, 4, 5 and a single warning.
// Blanks are not trimmed, so "1, 2" yields only 1.
std::vector<int> DataManager::StringToIntList(std::string_view value) {
    std::vector<int> out;
    if (value.empty()) return out;
    bool skipped = false;
    size_t start = 0;
    for (;;) {
        size_t comma = value.find(',', start);
        std::string_view piece = value.substr(
            start, comma == std::string_view::npos ? value.size() - start : comma - start);
        int number = 0;
        const char* first = piece.data();
        const char* last = piece.data() + piece.size();
        // from_chars does not accept a leading plus, so it is stepped over. The test on `end`
        // below rejects trailing characters such as "12a", and a number too large for an int sets
        // `ec`.
        if (!piece.empty() && *first == '+') ++first;
        auto [end, ec] = std::from_chars(first, last, number);
        if (piece.empty() || ec != std::errc() || end != last || first == last)
            skipped = true;
        else
            out.push_back(number);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (skipped) {
        Debug::LogWarning("DataManager: the number list \"" +
                          std::string(value.substr(0, std::min<size_t>(value.size(), 80))) +
                          "\" holds pieces that are no numbers; they are skipped");
    }
    return out;
}

// A missing and an empty text both return an empty string, so the caller can tell them apart only
// by the log.
std::string DataManager::GetStringFromLocalText(const std::string& fileName) {
    auto text = engine::Resources::LoadText("Data/" + fileName);
    if (!text) {
        Debug::LogError(fileName + " : 파일 없음.");
        return {};
    }
    if (text->empty()) {
        Debug::LogError(fileName + " : 내용 없음.");
        return {};
    }
    return *text;
}

std::string DataManager::GetFileNameFromUrl(const std::string& url) {
    size_t slash = url.rfind('/');
    // Anything after the last slash is kept, including a query: "a/pic.png?x=1" gives
    // "pic.png?x=1". An address ending in a slash gives an empty name.
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

void DataManager::FindAndCreateFolder(const std::string& localPath) {
    size_t slash = localPath.rfind('/');
    if (slash == std::string::npos) return;
    // For "cache/img/a.png" the folder is "cache/img/". A bare file name has no folder part and
    // returned above.
    std::string folder = localPath.substr(0, slash + 1);
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return;
    engine::files::CreateFolders(folder);
}

std::optional<engine::LocalDateTime> DataManager::GetDateTime(std::string_view text) {
    // These three bytes are the UTF-8 byte order mark. Left in place they would lengthen the first
    // part and make TwoDigits refuse it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string_view line = text.substr(0, text.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string_view field = line.substr(0, line.find('\t'));

    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t dot = field.find('.', start);
        parts.push_back(field.substr(
            start, dot == std::string_view::npos ? field.size() - start : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    int values[4] = {0, 0, 0, 0};
    // The count is checked before the loop because `values` has four slots; a fifth part would be
    // written past its end.
    bool ok = parts.size() == 3 || parts.size() == 4;
    for (size_t i = 0; ok && i < parts.size(); ++i)
        ok = TwoDigits(parts[i], values[i]);
    std::optional<engine::LocalDateTime> date;
    // Digits alone are not enough: "24.13.01" passes the loop, but Make finds no month 13 and the
    // same warning follows.
    if (ok) date = engine::LocalDateTime::Make(2000 + values[0], values[1], values[2], values[3]);
    if (!date) {
        Debug::LogWarning("DataManager: \"" +
                          std::string(field.substr(0, std::min<size_t>(field.size(), 40))) +
                          "\" is no version stamp (yy.MM.dd or yy.MM.dd.HH)");
    }
    return date;
}

bool DataManager::CheckPngFile(std::span<const uint8_t> data) {
    static constexpr uint8_t kPng[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    static constexpr uint8_t kJfif[10] = {255, 216, 255, 224, 0, 16, 74, 70, 73, 70};
    // The size is tested first so that a short download is not read past its end. Only the opening
    // bytes are compared, so callers still depend on the result of LoadImage.
    if (data.size() >= 8 && std::equal(kPng, kPng + 8, data.begin())) return true;
    if (data.size() >= 10 && std::equal(kJfif, kJfif + 10, data.begin())) return true;
    Debug::LogWarning("Texture cannot be loaded");
    return false;
}

// Halves the brightness and keeps hue and saturation: (0.8, 0.4, 0.2) becomes (0.4, 0.2, 0.1).
Color DataManager::ConvertColorValueInHalf(Color color) {
    Hsv hsv = ToHsv(color);
    hsv.v *= 0.5f;
    return FromHsv(hsv);
}

Color DataManager::ReduceColorValueByRatio(Color color, float ratio) {
    Hsv hsv = ToHsv(color);
    // `ratio` is the share taken away: 0.25 turns a value of 0.8 into 0.6. Above 1 the value goes
    // negative and FromHsv clamps it to black.
    hsv.v *= 1 - ratio;
    return FromHsv(hsv);
}

std::optional<std::filesystem::path> DataManager::CachePath(const std::filesystem::path& folder,
                                                            std::string_view name,
                                                            std::string_view reservedName) {
    // The one way out for every refusal. The name is shortened and its control characters
    // replaced, so that it cannot break up the log line.
    auto refuse = [&](const std::string& why) -> std::optional<std::filesystem::path> {
        std::string shown(name.substr(0, std::min<size_t>(name.size(), 80)));
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        }
        Debug::LogWarning("DataManager: the downloaded name \"" + shown + "\" is refused (" + why +
                          "); nothing is fetched or written for it");
        return std::nullopt;
    };
    if (folder.empty()) return refuse("no cache folder");
    // A download under this name would overwrite the cached list itself. An empty `reservedName`
    // turns the test off.
    if (!reservedName.empty() && name == reservedName) return refuse("it names the list's cache");
    std::string why = engine::files::WhyUnsafeName(name);
    if (!why.empty()) return refuse(why);
    std::filesystem::path path = folder / std::string(name);
    std::error_code ec;
    // Writing through a link would change a file somewhere else.
    if (std::filesystem::is_symlink(path, ec)) return refuse("it is a link");
    // weakly_canonical also accepts a path whose last part does not exist yet, as before a first
    // download. The folder is resolved the same way, so a cache folder that is itself reached
    // through a link still matches.
    auto parent = std::filesystem::weakly_canonical(path, ec).parent_path();
    auto base = std::filesystem::weakly_canonical(folder, ec);
    if (ec || parent != base) return refuse("it leaves the cache folder");
    return path;
}

void DataManager::StartOnInstance(engine::Routine routine, const char* what) {
    DataManager* self = Instance();
    // Without an active manager the routine is dropped: no result is filled in and no finish
    // action runs.
    if (!self || !self->isActiveAndEnabled()) {
        Debug::LogWarning(std::string("DataManager: no active manager runs ") + what);
        return;
    }
    self->StartCoroutine(std::move(routine));
}

engine::Routine DataManager::WaitForConnection() {
    // Checks once per second of real time, with no limit, so a paused game still notices the
    // connection.
    while (engine::Application::internetReachability() ==
           engine::NetworkReachability::NotReachable) {
        co_await engine::WaitForSecondsRealtime(1);
    }
}

// `result` is shared with the caller, who sees the text appear in it later; there is no finish
// action.
void DataManager::LoadCachedWebText(TextBuffer result, std::string localPath, std::string webUrl) {
    StartOnInstance(
        LoadCachedWebTextRoutine(std::move(result), std::move(localPath), std::move(webUrl)),
        "the cached text download");
}

engine::Routine DataManager::LoadCachedWebTextRoutine(TextBuffer result, std::string localPath,
                                                      std::string webUrl) {
    // Without a buffer from the caller a private one is used, so the cache file is still written.
    if (!result) result = std::make_shared<std::string>();
    // LoadWebTextRoutine appends, so old contents would end up in front of the new text and in the
    // cache.
    result->clear();
    if (IsFile(localPath)) {
        auto text = engine::files::ReadText(localPath);
        // An empty or unreadable cache file counts as missing and leads to a new download.
        if (text && !text->empty()) {
            *result = std::move(*text);
            co_return;
        }
    }
    DataManager* self = Instance();
    if (self && self->isActiveAndEnabled()) {
        // Runs the download as its own coroutine on the manager and polls it; with no active
        // manager it is awaited directly. Either way the code below sees the finished text.
        engine::Coroutine download = self->StartCoroutine(LoadWebTextRoutine(result, webUrl));
        while (download.running())
            co_await engine::NextFrame();
    } else {
        co_await LoadWebTextRoutine(result, webUrl);
    }
    // An empty answer completes the wait but is never cached: it would be used for ever.
    if (result->empty()) co_return;
    WriteCacheFile(localPath,
                   std::span(reinterpret_cast<const uint8_t*>(result->data()), result->size()));
}

engine::Routine DataManager::LoadWebTextRoutine(TextBuffer result, std::string webUrl) {
    auto request = WebRequest::Get(webUrl);
    // Only the first attempt waits for a connection; retries are sent at once and fail like any
    // other request while offline.
    co_await WaitForConnection();
    request->Send();
    for (;;) {
        while (!request->done())
            co_await engine::NextFrame();
        if (!Failed(*request)) {
            if (result) result->append(request->text());
            co_return;
        }
        Debug::LogWarning(request->error());
        request = SendGet(webUrl);
        while (!request->done())
            co_await engine::NextFrame();
        // Spaces out the attempts. The retry has already finished by now, so even a successful one
        // is picked up only after this pause.
        co_await engine::WaitForSeconds(1);
    }
}

engine::Routine DataManager::LoadWebTextAndParseRoutine(std::string webUrl,
                                                        ParseFunction parseFunction) {
    int tries = 0;
    auto request = WebRequest::Get(webUrl);
    co_await WaitForConnection();
    request->Send();
    for (;;) {
        while (!request->done())
            co_await engine::NextFrame();
        if (!Failed(*request)) {
            if (parseFunction) parseFunction(request->text());
            co_return;
        }
        ++tries;
        Debug::LogWarning(request->error());
        // The first attempt and ten retries may fail. The eleventh failure ends the routine
        // without calling parseFunction, and the caller gets no other signal.
        if (tries > 10) co_return;
        request = SendGet(webUrl);
    }
}

void DataManager::LoadCachedWebImage(std::string localPath, std::string webUrl,
                                     engine::Ref<engine::RawImage> rawImage,
                                     Action finishLoadEvent) {
    StartOnInstance(LoadCachedWebImageRoutine(std::move(localPath), std::move(webUrl),
                                              std::move(rawImage), std::move(finishLoadEvent)),
                    "the cached picture download");
}

engine::Routine DataManager::LoadCachedWebImageRoutine(std::string localPath, std::string webUrl,
                                                       engine::Ref<engine::RawImage> rawImage,
                                                       Action finishLoadEvent) {
    auto texture =
        std::make_shared<engine::Texture2D>(512, 512, engine::TextureFormat::RGBA32, false);
    bool loaded = false;
    if (IsFile(localPath)) {
        auto bytes = engine::files::ReadBytes(localPath);
        // The cached picture counts only if it can be read, passes the check and decodes.
        // Otherwise it is downloaded again and the damaged file replaced.
        loaded = bytes && CheckPngFile(*bytes) && texture->LoadImage(*bytes);
    }
    if (!loaded) {
        auto request = SendGet(webUrl);
        for (;;) {
            while (!request->done())
                co_await engine::NextFrame();
            // The cache is written only after the bytes have decoded, so a reply that is no
            // picture is not stored but requested again.
            if (!Failed(*request) && CheckPngFile(request->bytes()) &&
                texture->LoadImage(request->bytes())) {
                WriteCacheFile(localPath, request->bytes());
                break;
            }
            // The error can be empty here, when the request succeeded but its bytes were no
            // picture.
            if (!request->error().empty()) Debug::LogWarning(request->error());
            request = SendGet(webUrl);
            while (!request->done())
                co_await engine::NextFrame();
            co_await engine::WaitForSeconds(1);
        }
    }
    // Both targets are optional: without a picture element the call still fills the cache and
    // reports the finish.
    if (rawImage) rawImage->SetTexture(texture);
    if (finishLoadEvent) finishLoadEvent();
}

void DataManager::LoadCachedWebVideo(std::string localPath, std::string webUrl,
                                     engine::Ref<VideoPlayer> video, Action finishLoadEvent) {
    StartOnInstance(LoadCachedWebVideoRoutine(std::move(localPath), std::move(webUrl),
                                              std::move(video), std::move(finishLoadEvent)),
                    "the cached video download");
}

engine::Routine DataManager::LoadCachedWebVideoRoutine(std::string localPath, std::string webUrl,
                                                       engine::Ref<VideoPlayer> video,
                                                       Action finishLoadEvent) {
    // Unlike a picture, a video is not examined: any regular file at this path is used as it is.
    if (!IsFile(localPath)) {
        auto request = SendGet(webUrl);
        for (;;) {
            while (!request->done())
                co_await engine::NextFrame();
            if (!Failed(*request)) {
                WriteCacheFile(localPath, request->bytes());
                break;
            }
            Debug::LogWarning(request->error());
            request = SendGet(webUrl);
            while (!request->done())
                co_await engine::NextFrame();
            co_await engine::WaitForSeconds(1);
        }
    }
    // The player receives the path of the cache file, not the web address or the downloaded bytes.
    if (video) video->url = localPath;
    if (!video || !video->isPrepared()) co_await engine::NextFrame();
    if (finishLoadEvent) finishLoadEvent();
}

}  // namespace tarnwick

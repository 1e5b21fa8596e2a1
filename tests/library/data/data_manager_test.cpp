// The data loader: parsing and colour helpers, the cache-name guard, and the download routines
// over the scripted transport (connection wait in real time, retries in game time, 11 tries of
// the parse routine, the cache files).
#include "library/data/data_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/resources.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "tests/library/data/library_data_fixture.h"

namespace tarnwick {

// None is the answer for a text that matches no name. At -1 it stays apart from the real stages,
// which start at 0.
enum class StageType { None = -1, Normal, Bonus, Vip, Boss };

// This stands outside the unnamed namespace because a specialization must be declared in a
// namespace that encloses its template.
template <>
struct EnumNames<StageType> {
    // The 5 must match the rows. A larger size would compile and pad the array with pairs of value
    // 0, which is Normal, under an empty name.
    static constexpr std::array<std::pair<StageType, std::string_view>, 5> values = {{
        {StageType::None, "None"},
        {StageType::Normal, "Normal"},
        {StageType::Bonus, "Bonus"},
        {StageType::Vip, "Vip"},
        {StageType::Boss, "Boss"},
    }};
};

namespace {

using engine::Color;
using engine::FakeWebTransport;
using engine::LocalDateTime;
using engine::LogCapture;
using engine::LogType;
using engine::WebResult;
using testing::LibraryDataTest;
using testing::ReadFile;
using testing::WriteFile;

// Lets the cases below list bytes as plain ints; a braced list of uint8_t would reject int
// variables as narrowing. Values are expected in 0..255, as the cast would wrap others.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Builds a real picture through the engine's own encoder, so the image tests can check the size
// after decoding and compare the cached file byte for byte.
std::string PngOf(int width, int height) {
    engine::Texture2D texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, Color{1, 0, 0, 1});
    auto png = texture.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

TEST(DataManagerHelpers, StringToIntListSkipsPiecesThatAreNoNumbersWithOneWarning) {
    struct Case {
        const char* text;
        std::vector<int> expected;
        int warnings;
    };
    // An empty text has no pieces and gives no warning, but an empty piece between or after commas
    // counts as a bad one. Bad pieces are skipped and the good ones keep their order. "x,5,y" has
    // two bad pieces and still logs one warning. In "1 ,2" the space after the digit spoils the
    // piece.
    const Case cases[] = {
        {"", {}, 0},
        {"3,1,2", {3, 1, 2}, 0},
        {"-4,17", {-4, 17}, 0},
        {"1,,2", {1, 2}, 1},
        {"1,2,", {1, 2}, 1},
        {"x,5,y", {5}, 1},
        {"99999999999,7", {7}, 1},  // beyond 32 bits
        {"1 ,2", {2}, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(DataManager::StringToIntList(c.text), c.expected) << c.text;
        EXPECT_EQ(log.Count(LogType::Warning), c.warnings) << c.text;
    }
}

TEST(DataManagerHelpers, FileNamesDatesAndEnumsReadAsTheListsWriteThem) {
    // The name is what follows the last slash: a url ending in a slash gives an empty name, and a
    // text without a slash is returned whole.
    EXPECT_EQ(DataManager::GetFileNameFromUrl("http://h/a/b.mp4"), "b.mp4");
    EXPECT_EQ(DataManager::GetFileNameFromUrl("http://h/a/"), "");
    EXPECT_EQ(DataManager::GetFileNameFromUrl("abc"), "abc");

    struct DateCase {
        const char* text;
        std::optional<LocalDateTime> expected;
    };
    // Accepted is a two-digit year, month and day with an optional hour, so 24 reads as 2024.
    // Reading stops at the first tab or line end, and a leading byte order mark is skipped. A
    // four-digit year, a one-digit month, minutes or an impossible day give no date. The mark is a
    // separate literal because "\xBF24" would be read as one long hex escape.
    const DateCase dates[] = {
        {"24.03.15\tnote\r\nx", LocalDateTime{2024, 3, 15, 0, 0, 0}},
        {"24.03.15.09", LocalDateTime{2024, 3, 15, 9, 0, 0}},
        {"\xEF\xBB\xBF"
         "24.03.15\n",
         LocalDateTime{2024, 3, 15, 0, 0, 0}},
        {"<html>", std::nullopt},
        {"", std::nullopt},
        {"24.03.15.09.30", std::nullopt},
        {"24.13.40", std::nullopt},
        {"24.02.30", std::nullopt},
        {"2024.03.15", std::nullopt},
        {"24.3.15", std::nullopt},
    };
    for (const DateCase& c : dates) {
        LogCapture log;
        EXPECT_EQ(DataManager::GetDateTime(c.text), c.expected) << c.text;
        EXPECT_EQ(log.Count(LogType::Warning), c.expected ? 0 : 1) << c.text;
    }

    // Case and surrounding spaces don't matter: " BOSS " matches the name "Boss".
    EXPECT_EQ(DataManager::GetEnumFromString<StageType>(" BOSS "), StageType::Boss);
    EXPECT_EQ(DataManager::GetEnumFromString<StageType>("vip"), StageType::Vip);
    EXPECT_EQ(DataManager::GetEnumFromString<StageType>("xyz"), StageType::None);
}

TEST(DataManagerHelpers, CheckPngFileAcceptsPngAndJfifOnlyAndNeverReadsPastShortData) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool expected;
    };
    // The short cases repeat the beginning of an accepted entry and stop early. They are refused
    // by length, so the check has to look at the size before it compares bytes.
    const Case cases[] = {
        {"png", Bytes({137, 80, 78, 71, 13, 10, 26, 10, 0}), true},
        {"jfif", Bytes({255, 216, 255, 224, 0, 16, 74, 70, 73, 70, 0}), true},
        {"exif", Bytes({255, 216, 255, 225, 0, 16, 69, 120, 105, 102}), false},
        {"gif", Bytes({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}), false},
        {"three bytes", Bytes({137, 80, 78}), false},
        {"png prefix of 7", Bytes({137, 80, 78, 71, 13, 10, 26}), false},
        {"jfif prefix of 9", Bytes({255, 216, 255, 224, 0, 16, 74, 70, 73}), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(DataManager::CheckPngFile(c.bytes), c.expected) << c.name;
        EXPECT_EQ(log.Count(LogType::Warning), c.expected ? 0 : 1) << c.name;
        if (!c.expected) {
            EXPECT_TRUE(log.Contains("Texture cannot be loaded")) << c.name;
        }
    }
}

TEST(DataManagerHelpers, ColourValueHelpersKeepHueAndClampTheValue) {
    // The colour channels may differ by rounding, but alpha is compared exactly because the
    // helpers set it to 1 whatever the input had.
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
               std::abs(a.b - b.b) < 1e-4f && a.a == b.a;
    };
    EXPECT_TRUE(
        near(DataManager::ConvertColorValueInHalf({1, 0.5f, 0, 0.2f}), {0.5f, 0.25f, 0, 1}));
    // The ratio is the share taken away: 0.25 leaves three quarters, so 0.8 becomes 0.6, and the
    // hue holds because all channels shrink alike.
    EXPECT_TRUE(near(DataManager::ReduceColorValueByRatio({0.2f, 0.4f, 0.8f, 0.5f}, 0.25f),
                     {0.15f, 0.3f, 0.6f, 1}));
    // Ratios outside 0..1 give no negative or over-bright values.
    EXPECT_TRUE(
        near(DataManager::ReduceColorValueByRatio({0.2f, 0.4f, 0.8f, 1}, 1.5f), {0, 0, 0, 1}));
    // Taking away -2 would triple the value, 0.8 to 2.4, so it is held at 1. The checks use the
    // largest and smallest channel instead of an exact colour.
    Color bright = DataManager::ReduceColorValueByRatio({0.2f, 0.4f, 0.8f, 1}, -2);
    EXPECT_FLOAT_EQ(std::max({bright.r, bright.g, bright.b}), 1.f);
    EXPECT_GE(std::min({bright.r, bright.g, bright.b}), 0.f);
    EXPECT_TRUE(near(DataManager::ConvertColorValueInHalf({1, 1, 1, 1}), {0.5f, 0.5f, 0.5f, 1}));
}

TEST(DataManagerHelpers, PackagedTextsAnswerEmptyWithAnErrorWhenMissingOrEmpty) {
    testing::TempFolder assets;
    WriteFile(assets.path() / "Data" / "empty.txt", "");
    WriteFile(assets.path() / "Data" / "hello.txt", "Hello");
    // The assets folder is a static setting that outlives this test, so it is reset at the end,
    // before the temporary folder goes away.
    engine::Resources::SetAssetsDir(assets.str());
    {
        LogCapture log;
        // The name is given without folder or extension: "hello" is found as Data/hello.txt.
        EXPECT_EQ(DataManager::GetStringFromLocalText("nope"), "");
        EXPECT_TRUE(log.Contains(LogType::Error, "nope : 파일 없음."));
    }
    {
        LogCapture log;
        EXPECT_EQ(DataManager::GetStringFromLocalText("empty"), "");
        EXPECT_TRUE(log.Contains(LogType::Error, "empty : 내용 없음."));
    }
    EXPECT_EQ(DataManager::GetStringFromLocalText("hello"), "Hello");
    engine::Resources::SetAssetsDir(std::nullopt);
}

TEST(DataManagerHelpers, CachePathAcceptsPlainFileNamesInsideTheFolderOnly) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "sub");
    // A link inside the folder that leads out of it. Its name is plain, so it can't be refused by
    // its spelling alone.
    std::filesystem::create_symlink("/tmp", folder.path() / "link");
    struct Case {
        std::string name;
        bool accepted;
    };
    // A query after the name is kept as part of it. Refused are separators of both kinds, the two
    // dot names, the empty name, control characters and a name of 256 characters. The text with a
    // zero byte is built with its length, since it would otherwise end after the "a" and look
    // harmless.
    const Case cases[] = {
        {"jump.mp4", true},
        {"run.mp4?x=1", true},
        {"list.txt", false},  // the list's own cache
        {"../x", false},
        {"../../escape.mp4", false},
        {"/etc/passwd", false},
        {"sub/jump.mp4", false},
        {"a\\b.mp4", false},
        {"..", false},
        {".", false},
        {"", false},
        {std::string("a\0b", 3), false},
        {"bell\x07.mp4", false},
        {std::string(256, 'a'), false},
        {"link", false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The last argument names a file that the caller keeps for itself, which is why "list.txt"
        // is refused here.
        auto path = DataManager::CachePath(folder.path(), c.name, "list.txt");
        EXPECT_EQ(path.has_value(), c.accepted) << c.name;
        EXPECT_EQ(log.Count(LogType::Warning), c.accepted ? 0 : 1) << c.name;
        if (path) {
            // An accepted name must land directly in the folder, not somewhere below it.
            EXPECT_EQ(path->parent_path(), folder.path()) << c.name;
        }
    }
}

// The owner is a live DataManager on which the tests start the routines. The base fixture is
// constructed first, so its objects are ready when the owner is created.
class DataManagerRoutineTest : public LibraryDataTest {
protected:
    DataManagerRoutineTest() {
        owner = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    }
    // Counts what has been sent to the transport so far, as an int so that comparing it with plain
    // numbers raises no sign warning.
    int Requests() const { return static_cast<int>(web->requested().size()); }

    DataManager* owner = nullptr;
};

TEST_F(DataManagerRoutineTest, OfflineTheTextRoutineLooksAgainEverySecondOfRealTime) {
    SetOnline(false);
    // Game time stands still from here on, so progress below can come from real time alone.
    engine::Time::SetTimeScale(0);
    web->Respond("http://127.0.0.1/a.txt", FakeWebTransport::Ok("abc"));
    auto result = std::make_shared<std::string>();
    owner->StartCoroutine(DataManager::LoadWebTextRoutine(result, "http://127.0.0.1/a.txt"));
    // The looks at 0, 1, 2 and 3 s all find no connection, so nothing is sent.
    Seconds(3.5f);
    EXPECT_EQ(Requests(), 0);
    SetOnline(true);
    Seconds(0.4f);
    EXPECT_EQ(Requests(), 0);  // the next look is at 4.0 s
    // The total is now 4.1 s: the look at 4.0 s found the connection and sent the request.
    Seconds(0.2f);
    EXPECT_EQ(Requests(), 1);
    Frames(2);
    EXPECT_EQ(*result, "abc");  // waits in real time: the paused game does not hold it
    engine::Time::SetTimeScale(1);
}

TEST_F(DataManagerRoutineTest, AFailedTextRequestIsSentAgainAtOnceAndReadASecondAfterItEnds) {
    const std::string url = "http://127.0.0.1/a.txt";
    // The single failing answer is used up by the first request; the second gets the lasting one
    // below.
    web->RespondOnce(url, FakeWebTransport::Status(500));
    web->Respond(url, FakeWebTransport::Ok("abc"));
    auto result = std::make_shared<std::string>();
    owner->StartCoroutine(DataManager::LoadWebTextRoutine(result, url));
    LogCapture log;
    Frames(1);  // request 1 fails; request 2 goes out in the same frame
    EXPECT_EQ(Requests(), 2);
    EXPECT_TRUE(log.Contains("HTTP 500"));
    Frames(1);  // request 2 answers
    // The answer has arrived, but the routine looks at it a second after the retry, so the result
    // is still empty at 0.9 s and filled at 1.1 s.
    Seconds(0.9f);
    EXPECT_EQ(*result, "");
    // The count of requests stays at 2 afterwards: the wait is for reading the answer and sends
    // nothing more.
    Seconds(0.2f);
    EXPECT_EQ(*result, "abc");
    EXPECT_EQ(Requests(), 2);
}

TEST_F(DataManagerRoutineTest, TheParseRoutineGivesUpAfterElevenFailedRequests) {
    const std::string url = "http://127.0.0.1/p.txt";
    web->Respond(url, FakeWebTransport::Fail(WebResult::ConnectionError, "refused"));
    int parsed = 0;
    engine::Coroutine routine = owner->StartCoroutine(
        DataManager::LoadWebTextAndParseRoutine(url, [&](const std::string&) { ++parsed; }));
    // Thirty frames leave room for more than eleven tries, so the count shows a real limit and not
    // just the end of the test. The callback isn't called with an empty text on giving up.
    Frames(30);
    EXPECT_EQ(Requests(), 11);
    EXPECT_FALSE(routine.running());
    EXPECT_EQ(parsed, 0);
}

TEST_F(DataManagerRoutineTest, TheParseRoutinePassesTheFirstAnswerOn) {
    const std::string url = "http://127.0.0.1/p.txt";
    // Three failures are well within the limit, so the fourth request delivers. The callback runs
    // once, with the text of the good answer and none of the failed ones.
    for (int i = 0; i < 3; ++i)
        web->RespondOnce(url, FakeWebTransport::Status(404));
    web->Respond(url, FakeWebTransport::Ok("ok"));
    std::vector<std::string> parsed;
    owner->StartCoroutine(DataManager::LoadWebTextAndParseRoutine(
        url, [&](const std::string& text) { parsed.push_back(text); }));
    Frames(10);
    EXPECT_EQ(Requests(), 4);
    EXPECT_EQ(parsed, (std::vector<std::string>{"ok"}));
}

TEST_F(DataManagerRoutineTest,
       CachedTextIsUsedWithoutARequestAndADownloadIsWrittenUnderNewFolders) {
    const std::string url = "http://127.0.0.1/t.txt";
    web->Respond(url, FakeWebTransport::Ok("abc"));

    const auto present = cache.path() / "present.txt";
    WriteFile(present, "X");
    // The old content shows what happens to the target: a cache hit replaces it before the call
    // returns, with no frame stepped.
    auto result = std::make_shared<std::string>("old");
    DataManager::LoadCachedWebText(result, present.string(), url);
    EXPECT_EQ(*result, "X");
    EXPECT_EQ(Requests(), 0);

    const auto fresh = cache.path() / "deep" / "er" / "t.txt";
    DataManager::LoadCachedWebText(result, fresh.string(), url);
    // On a miss the target is emptied at once, so the previous text isn't shown while the download
    // runs.
    EXPECT_EQ(*result, "");
    Frames(3);
    EXPECT_EQ(*result, "abc");
    EXPECT_EQ(ReadFile(fresh), "abc");
    // No temporary file is left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(fresh.string() + ".tmp"));
}

TEST_F(DataManagerRoutineTest, AnEmptyAnswerEndsTheCachedTextRoutineAndWritesNoFile) {
    const std::string url = "http://127.0.0.1/e.txt";
    web->Respond(url, FakeWebTransport::Ok(""));
    const auto path = cache.path() / "e.txt";
    WriteFile(path, "");  // an empty cache file counts as missing
    auto result = std::make_shared<std::string>();
    engine::Coroutine routine =
        owner->StartCoroutine(DataManager::LoadCachedWebTextRoutine(result, path.string(), url));
    // Five frames would show a repeated request. An empty answer is accepted as an answer, so the
    // routine ends after one and doesn't ask again.
    Frames(5);
    EXPECT_EQ(Requests(), 1);
    EXPECT_FALSE(routine.running());
    EXPECT_EQ(ReadFile(path), "");
}

TEST_F(DataManagerRoutineTest, ACachedNonPictureIsIgnoredAndTheDownloadedPngIsShownAndCached) {
    const std::string url = "http://127.0.0.1/i.png";
    const std::string png = PngOf(3, 2);
    web->Respond(url, FakeWebTransport::Ok(png));
    const auto path = cache.path() / "img" / "i.png";
    // The cache file exists and isn't empty, so just a check of its content can send the loader to
    // the network.
    WriteFile(path, "GIF89a......");

    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* raw =
        engine::GameObject::Create("Raw", canvas->transform())->AddComponent<engine::RawImage>();
    int finished = 0;
    DataManager::LoadCachedWebImage(path.string(), url, raw, [&] { ++finished; });
    Frames(3);
    // One request proves that the cached file was turned down, and the size of 3 by 2 proves that
    // the shown texture came from the download.
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(raw->texture());
    EXPECT_EQ(raw->texture()->width(), 3);
    EXPECT_EQ(raw->texture()->height(), 2);
    // The received bytes are stored as they came, replacing the bad file.
    EXPECT_EQ(ReadFile(path), png);
}

TEST_F(DataManagerRoutineTest, AnAnswerThatIsNoPictureIsRetriedAndNeverCached) {
    const std::string url = "http://127.0.0.1/i.png";
    for (int i = 0; i < 3; ++i)
        web->RespondOnce(url, FakeWebTransport::Ok("<html>portal</html>"));
    web->Respond(url, FakeWebTransport::Ok(PngOf(1, 1)));
    const auto path = cache.path() / "i.png";
    int finished = 0;
    // The target image may be null: the picture is still downloaded, cached and reported as
    // finished.
    DataManager::LoadCachedWebImage(path.string(), url, nullptr, [&] { ++finished; });
    // Requests 1 and 2 go out at the start and request 3 about a second later. The answers so far
    // are pages and not pictures, so neither the callback nor the cache file may appear.
    Seconds(1.5f);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Requests(), 3);  // the first two back to back, then one a second
    // At 3.0 s request 4, sent at about 2 s, has been answered, but it is read at about 3 s plus
    // the few frames spent on the way.
    Seconds(1.5f);
    EXPECT_EQ(Requests(), 4);
    EXPECT_EQ(finished, 0);  // the good answer is read a second after it arrived
    Seconds(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(DataManagerRoutineTest, VideosAreDownloadedOnceAndTheRoutineOutlivesADeadPlayer) {
    const std::string url = "http://127.0.0.1/videos/jump.mp4";
    // The length of 7 is given because the data starts with a zero byte, at which a plain literal
    // would end and leave an empty body.
    web->Respond(url, FakeWebTransport::Ok(std::string("\0\1video", 7)));
    const auto path = cache.path() / "v" / "jump.mp4";
    auto* player = engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
    int finished = 0;
    DataManager::LoadCachedWebVideo(path.string(), url, player, [&] { ++finished; });
    Frames(3);
    EXPECT_EQ(player->url, path.string());
    EXPECT_EQ(ReadFile(path), std::string("\0\1video", 7));
    EXPECT_EQ(finished, 1);

    // A second load reads the cache; a player destroyed meanwhile is not touched.
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<VideoPlayer>();
    DataManager::LoadCachedWebVideo(path.string(), url, gone, [&] { ++finished; });
    // Destroyed right after the load is started, before the next frame, so the routine meets a
    // dead player when it goes on.
    engine::Object::DestroyImmediate(gone->gameObject());
    Frames(2);
    // The callback still runs for the dead player, so whoever waits for it isn't left hanging. The
    // unchanged request count shows that the second load was served from the file.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Requests(), 1);
}

}  // namespace
}  // namespace tarnwick

// The clip table: its text form, the shipped table with its files, and what the manager makes of
// an empty or repetitive table.
#include "library/sound/sound_clip_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "library/sound/sound_manager_builder.h"
#include "platform/audio/native_audio.h"

namespace tarnwick {
namespace {

using engine::AudioType;
using engine::LogCapture;
using engine::LogType;

TEST(SoundClipTableTest, ParsesRowsInOrderWithTheirOptionalFields) {
    LogCapture log;
    // A row holds a name, then optionally a path, an encoding and a mark. Comments and blank lines
    // make no row, so "hit" has index 0 and the marked "click" has index 3.
    SoundClipTable t = SoundClipTable::Parse(
        "# a comment\n"
        "\n"
        "hit    sfx/hit.wav   WAV\n"
        "  silence\n"
        "music  bgm/m.ogg     OGGVORBIS\n"
        "click  ui/click.wav  UNKNOWN button\n"
        "any    any.bin\n");
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].Name, "hit");
    EXPECT_EQ(t.rows[0].Path, "sfx/hit.wav");
    EXPECT_EQ(t.rows[0].Type, AudioType::WAV);
    EXPECT_EQ(t.rows[1].Name, "silence");
    EXPECT_EQ(t.rows[1].Path, "");
    EXPECT_EQ(t.rows[2].Type, AudioType::OGGVORBIS);
    // A missing encoding reads as UNKNOWN, without a warning.
    EXPECT_EQ(t.rows[4].Type, AudioType::UNKNOWN);
    EXPECT_EQ(t.buttonClipIndex, 3);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST(SoundClipTableTest, ABadFieldIsAWarningAndTheRowKeepsItsPlace) {
    struct Case {
        const char* line;
        const char* path;
        const char* warning;
    };
    // A path that leaves the assets folder is dropped and the row keeps an empty one. A wrong
    // encoding or mark leaves the path as it was.
    const Case cases[] = {
        {"x ../secret.wav WAV", "", "leaves the assets folder"},
        {"x /etc/passwd WAV", "", "leaves the assets folder"},
        {"x a.wav MP3", "a.wav", "unknown encoding"},
        {"x a.wav WAV loud", "a.wav", "unknown mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        SoundClipTable t = SoundClipTable::Parse(std::string("first\n") + c.line + "\nlast\n");
        // The bad row still counts, because clips are addressed by their index and a skipped row
        // would shift those after it.
        ASSERT_EQ(t.rows.size(), 3u);
        EXPECT_EQ(t.rows[1].Path, c.path);
        EXPECT_EQ(t.rows[2].Name, "last");
        EXPECT_TRUE(log.Contains(LogType::Warning, c.warning));
        // Lines are counted from 1, so the middle line is number 2.
        EXPECT_TRUE(log.Contains(LogType::Warning, "line 2"));
    }
}

TEST(SoundClipTableTest, AMissingTableIsAWarningAndNoSounds) {
    engine::Engine engine;
    LogCapture log;
    SoundClipTable t = SoundClipTable::Load("sound/no_such_table.txt");
    EXPECT_TRUE(t.rows.empty());
    // -1 stands for no button clip, as 0 is a valid row.
    EXPECT_EQ(t.buttonClipIndex, -1);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// Every sound the game asks for by name, as one-shot or loop.
const std::set<std::string> kOneShots = {
    "Bonus_Item",        "BossFear",        "DestroyTower", "SlingFly",        "SlingShot",
    "breaking_weapon",   "footstep1",       "menu_hide",    "menu_show",       "pick_weapon",
    "gofight_no_slowmo", "progress_sample", "victory",      "weapon_hit_body",
};
// Also decides the length limit below: these may last up to 2 s, other rows up to 1 s.
const std::set<std::string> kLoops = {"ambience", "musicloop", "BossMusic"};

TEST(SoundClipTableTest, TheShippedTableHasAPlayableFileForEverySoundTheGameNames) {
    engine::Engine engine;
    LogCapture log;
    SoundClipTable t = SoundClipTable::Load();
    std::set<std::string> names;
    for (const AudioClipInfo& row : t.rows) {
        SCOPED_TRACE(row.Name);
        // insert reports false for a name that is already in the set, which exposes a repeated
        // row.
        EXPECT_TRUE(names.insert(row.Name).second) << "named twice";
        auto clip = engine::AudioClip::Load(row.Path, row.Type);
        // Ends the test on a file that does not load, before the clip is used below.
        ASSERT_NE(clip, nullptr);
        // Short sounds stay short; loops last a bar or two.
        EXPECT_GT(clip->length(), 0.f);
        EXPECT_LE(clip->length(), kLoops.count(row.Name) ? 2.f : 1.f);
    }
    // Looks from the game's side: a name the game asks for must have a row, while extra rows are
    // allowed.
    for (const auto& set : {kOneShots, kLoops}) {
        for (const std::string& name : set)
            EXPECT_TRUE(names.count(name)) << name;
    }
    // Must stop the test on -1, since the cast below would turn it into a huge index.
    ASSERT_GE(t.buttonClipIndex, 0);
    EXPECT_EQ(t.rows[static_cast<size_t>(t.buttonClipIndex)].Name, "button");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

class SoundManagerTableTest : public ::testing::Test {
protected:
    // Members are built in this order: the backend is installed into the engine, so the engine has
    // to come first.
    engine::Engine engine;
    engine::HeadlessBackend& backend = engine::HeadlessBackend::Install(engine);
    engine::GameObject* root = engine::GameObject::Create("Library");
};

TEST_F(SoundManagerTableTest, AnEmptyTableLoadsNothingAndNamesFail) {
    // With no rows there is nothing to load, so not even the native pool is created. Each of the
    // two names then gives a warning and no sound.
    BuildSoundManager(*root, SoundClipTable{});
    engine.Step(0.1f);
    EXPECT_FALSE(platform::NativeAudio::HasPool());
    LogCapture log;
    SoundManager::PlayOneShot("victory");
    SoundManager::PlayLoop("ambience");
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_TRUE(backend.sounds().empty());
}

TEST_F(SoundManagerTableTest, ALaterRowOfTheSameNameWinsAndEmptyRowsHaveNoClip) {
    BuildSoundManager(*root, SoundClipTable::Parse("tick sound/progress_sample.wav\n"
                                                   "none\n"
                                                   "tick sound/victory.wav\n"));
    engine.Step(0.1f);
    // Rows 0 and 2 share the name, and the lookup keeps the later index.
    EXPECT_EQ(SoundManager::ClipIndex("tick"), 2);
    EXPECT_EQ(SoundManager::GetClip("none"), nullptr);
    EXPECT_EQ(SoundManager::GetClip("tick")->name(), "victory");
    // The row without a path keeps its place in the list, with 0 as its file id, so index 2 still
    // means the third row.
    EXPECT_EQ((*SoundManager::fileIDs())[1], 0);
    SoundManager::PlayOneShot("tick");
    // The clip goes by the name of its file, so the backend reports "victory" and not "tick".
    EXPECT_TRUE(backend.Played("victory"));
}

}  // namespace
}  // namespace tarnwick

// The sprite atlas manager: lookups by name and convention, and the colour measurements.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "library/ui/sprite_atlas_manager.h"

namespace tarnwick {
namespace {

using namespace engine;

class SpriteAtlasManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        texture = std::make_shared<Texture2D>(16, 16);
        atlas = std::make_shared<SpriteAtlas>("Characters");
        for (const char* name : {"03", "12", "Stage_07", "Stage_123", "Hero(Clone)"})
            atlas->Add(Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, {}, name));
        atlas->Add(Sprite::Create(texture, {4, 4, 4, 4}, {0.5f, 0.5f}, 100, {}, "Hero"));
    }
    SpriteAtlasManager* Make(const char* name = "SpriteAtlasManager") {
        auto a = atlas;
        Prefab prefab(
            name, [a](GameObject& go) { go.AddComponent<SpriteAtlasManager>()->spriteAtlas = a; });
        return Instantiate<SpriteAtlasManager>(prefab);
    }
    Engine engine;
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<SpriteAtlas> atlas;
};

TEST_F(SpriteAtlasManagerTest, IndexesCopiesByNameWithoutClone) {
    SpriteAtlasManager* m = Make();
    EXPECT_EQ(SpriteAtlasManager::Instance(), m);
    EXPECT_EQ(m->sprites().size(), 6u);  // as many as the atlas holds
    EXPECT_EQ(m->spriteList().size(), 5u);
    ASSERT_TRUE(m->GetSprite("Hero"));
    // "Hero(Clone)" came first; the sprite named "Hero" replaced it under the same key.
    EXPECT_EQ(m->GetSprite("Hero")->rect(), (Rect{4, 4, 4, 4}));
    EXPECT_EQ(m->spriteList().count("Hero(Clone)"), 0u);
    EXPECT_EQ(m->GetSprite("03")->name(), "03(Clone)");  // the copies keep the atlas's names
}

TEST_F(SpriteAtlasManagerTest, PreviewAndThumbnailNames) {
    SpriteAtlasManager* m = Make();
    EXPECT_EQ(m->GetVormelPreview(3), m->GetSprite("03"));
    EXPECT_EQ(m->GetVormelPreview(12), m->GetSprite("12"));
    EXPECT_EQ(m->GetStageThumbnail(7), m->GetSprite("Stage_07"));
    EXPECT_EQ(m->GetStageThumbnail(123), m->GetSprite("Stage_123"));
}

TEST_F(SpriteAtlasManagerTest, UnknownNamesAnswerNoneWithAWarning) {
    SpriteAtlasManager* m = Make();
    LogCapture log;
    EXPECT_EQ(m->GetSprite("Nope"), nullptr);
    EXPECT_EQ(m->GetVormelPreview(4), nullptr);
    EXPECT_EQ(m->GetStageThumbnail(8), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    EXPECT_TRUE(log.Contains("Stage_08"));
}

TEST_F(SpriteAtlasManagerTest, ASecondManagerStepsAsideAndTheInstanceClears) {
    SpriteAtlasManager* first = Make("first");
    SpriteAtlasManager* second = Make("second");
    EXPECT_EQ(SpriteAtlasManager::Instance(), first);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_TRUE(second->spriteList().empty());
    Object::Destroy(first->gameObject());
    engine.Step(0.016f);
    EXPECT_EQ(SpriteAtlasManager::Instance(), nullptr);
}

TEST_F(SpriteAtlasManagerTest, WithoutAnAtlasNothingIsIndexed) {
    Prefab prefab("empty", [](GameObject& go) { go.AddComponent<SpriteAtlasManager>(); });
    SpriteAtlasManager* m = Instantiate<SpriteAtlasManager>(prefab);
    EXPECT_TRUE(m->sprites().empty());
    LogCapture log;
    EXPECT_EQ(m->GetSprite("03"), nullptr);
}

class ColourMeasureTest : public ::testing::Test {
protected:
    // Fills the cells of a texture row by row from the bottom (index y * width + x).
    static std::shared_ptr<Texture2D> Make(int w, int h, const std::vector<Color32>& pixels) {
        auto t = std::make_shared<Texture2D>(w, h);
        t->SetPixels32(pixels);
        return t;
    }
    static constexpr Color32 kRed{255, 0, 0, 255};
    static constexpr Color32 kBlue{0, 0, 255, 255};
    static constexpr Color32 kClear{9, 9, 9, 0};
};

TEST_F(ColourMeasureTest, MostColorIsTheMostFrequentOpaqueColour) {
    // Ten red and three blue opaque pixels, and transparent ones that do not count.
    std::vector<Color32> px(16, kClear);
    for (int i = 0; i < 10; ++i)
        px[static_cast<size_t>(i)] = kRed;
    for (int i = 10; i < 13; ++i)
        px[static_cast<size_t>(i)] = kBlue;
    auto t = Make(4, 4, px);
    EXPECT_EQ(SpriteAtlasManager::GetMostColor(t.get(), {0, 0, 4, 4}), Color::red());
    // Equally frequent: the first met (rows from the bottom) wins.
    auto tie = Make(2, 1, {kBlue, kRed});
    EXPECT_EQ(SpriteAtlasManager::GetMostColor(tie.get(), {0, 0, 2, 1}), Color::blue());
    // Nothing opaque: white.
    auto clear = Make(2, 2, std::vector<Color32>(4, kClear));
    EXPECT_EQ(SpriteAtlasManager::GetMostColor(clear.get(), {0, 0, 2, 2}), Color::white());
}

TEST_F(ColourMeasureTest, AverageColorOfOpaquePixels) {
    auto t = Make(2, 2, {kRed, kBlue, kClear, kClear});
    EXPECT_EQ(SpriteAtlasManager::GetAverageColor(t.get(), {0, 0, 2, 2}), Color(0.5f, 0, 0.5f, 1));
    auto clear = Make(2, 2, std::vector<Color32>(4, kClear));
    EXPECT_EQ(SpriteAtlasManager::GetAverageColor(clear.get(), {0, 0, 2, 2}), Color::clear());
}

TEST_F(ColourMeasureTest, TheRegionIsReadWithinTheTexturesOwnSize) {
    // A wide texture: rows are 4 pixels long, not the square root of the pixel count.
    std::vector<Color32> px{kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue};
    auto t = Make(4, 2, px);
    EXPECT_EQ(SpriteAtlasManager::GetMostColor(t.get(), {0, 1, 4, 1}), Color::blue());
    EXPECT_EQ(SpriteAtlasManager::GetAverageColor(t.get(), {1, 0, 2, 1}), Color::red());
    // Regions reaching past the texture read only what is inside; fractions truncate at the
    // start and stop before the end.
    struct Case {
        Rect rect;
        Color average;
    } cases[] = {
        {{-5, -5, 100, 100}, {0.5f, 0, 0.5f, 1}},
        {{3.9f, 0, 0.2f, 1}, {1, 0, 0, 1}},  // column 3 only
        {{0, 1.5f, 4, 0.6f}, {0, 0, 1, 1}},  // row 1: from 1, below 2.1
        {{4, 0, 10, 2}, Color::clear()},     // entirely to the right
        {{0, 0, 0, 0}, Color::clear()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpriteAtlasManager::GetAverageColor(t.get(), c.rect), c.average)
            << c.rect.x << "," << c.rect.y;
    LogCapture log;
    EXPECT_EQ(SpriteAtlasManager::GetAverageColor(nullptr, {0, 0, 1, 1}), Color::clear());
    EXPECT_EQ(SpriteAtlasManager::GetMostColor(nullptr, {0, 0, 1, 1}), Color::white());
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

}  // namespace
}  // namespace tarnwick

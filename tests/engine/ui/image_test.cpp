// Image meshes: simple, preserved aspect, nine-slice, and the fills.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeImage;

// Adds up half the cross product of two edges for each triangle. The absolute value makes the
// winding irrelevant, while overlapping triangles count twice. A 100 x 100 quad gives 5000 + 5000.
// Writing the bound as i + 2 < size keeps an empty mesh from wrapping the unsigned size, and the
// result is then 0.
float Area(const UIMesh& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Takes the minimum of x and y separately, so the result need not be a vertex of the mesh. An
// empty mesh gives the start value (1e9, 1e9) and does not fail here, so a check against real
// bounds will.
Vector2 MinCorner(const UIMesh& m) {
    Vector2 lo{1e9f, 1e9f};
    for (const UIVertex& v : m.vertices)
        lo = glm::min(lo, Vector2(v.position.x, v.position.y));
    return lo;
}

Vector2 MaxCorner(const UIMesh& m) {
    Vector2 hi{-1e9f, -1e9f};
    for (const UIVertex& v : m.vertices)
        hi = glm::max(hi, Vector2(v.position.x, v.position.y));
    return hi;
}

class ImageTest : public ::testing::Test {
protected:
    // A 100 x 100 image centred on its pivot: its rect runs from -50 to 50.
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        image = MakeImage("img", canvas->transform(), 0, 0, 100, 100);
        image->rectTransform()->SetPivot({0.5f, 0.5f});
        texture = std::make_shared<Texture2D>(64, 32);
    }
    // Rebuilds directly, so no frame has to run. Call it again after a setter and don't rely on a
    // mesh fetched earlier. It has to return a reference: some loops run over Mesh().vertices
    // directly, and a temporary mesh would be gone before the first pass.
    const UIMesh& Mesh() {
        image->Rebuild();
        return image->mesh();
    }
    Engine engine;
    Image* image = nullptr;
    std::shared_ptr<Texture2D> texture;
};

TEST_F(ImageTest, SimpleCoversTheRectWithTheSpritesTextureCoordinates) {
    image->SetSprite(Sprite::Create(texture, {16, 0, 32, 32}));
    const UIMesh& m = Mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(MinCorner(m), Vector2(-50, -50));
    EXPECT_EQ(MaxCorner(m), Vector2(50, 50));
    // The sprite takes x from 16 to 48 of a 64 px wide texture, so u runs from 16 / 64 = 0.25 to
    // 48 / 64 = 0.75. It is as high as the texture, so v runs from 0 to 1. Vertex 0 is the
    // lower-left corner and vertex 2 the upper-right one.
    EXPECT_EQ(m.vertices[0].uv0, Vector2(0.25f, 0));
    EXPECT_EQ(m.vertices[2].uv0, Vector2(0.75f, 1));
    image->SetColor({1, 0, 0, 1});
    EXPECT_EQ(Mesh().vertices[0].color, (Color32{255, 0, 0, 255}));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    image->SetSprite(Sprite::Create(texture));  // 2 : 1
    image->SetPreserveAspect(true);
    const UIMesh& m = Mesh();
    // The width is the limit: 100 wide at 2 : 1 is 50 high, centred on the pivot from -25 to 25.
    EXPECT_EQ(MinCorner(m), Vector2(-50, -25));
    EXPECT_EQ(MaxCorner(m), Vector2(50, 25));
}

TEST_F(ImageTest, SlicedKeepsItsBordersAndCanLeaveTheCentreOut) {
    image->SetSprite(Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {10, 10, 10, 10}));
    image->SetType(Image::Type::Sliced);
    const UIMesh& m = Mesh();
    EXPECT_EQ(m.vertices.size(), 36u);  // nine quads
    std::vector<float> xs;
    for (const UIVertex& v : m.vertices)
        xs.push_back(v.position.x);
    EXPECT_NE(std::find(xs.begin(), xs.end(), -40.f), xs.end());  // 10 px border at 100 ppu
    EXPECT_NE(std::find(xs.begin(), xs.end(), 40.f), xs.end());
    image->SetFillCenter(false);
    // Vertices are not shared between the quads, so leaving out the centre takes away exactly
    // four: 8 x 4 = 32.
    EXPECT_EQ(Mesh().vertices.size(), 32u);
    // Borders of 10 on both sides leave an 80 x 80 hole, so the frame covers 10000 - 6400 = 3600.
    EXPECT_NEAR(Area(Mesh()), 100 * 100 - 80 * 80, 1e-2f);
}

TEST_F(ImageTest, HorizontalAndVerticalFillsCutFromTheirOrigin) {
    image->SetType(Image::Type::Filled);
    // Origin 0 is the left or bottom edge and 1 the right or top edge. For example, a tenth filled
    // from the top is a strip 10 high, from y = 40 to 50.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 lo, hi;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-50, -50}, {-25, 50}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {25, -50}, {50, 50}},
        {Image::FillMethod::Vertical, 0, 0.5f, {-50, -50}, {50, 0}},
        {Image::FillMethod::Vertical, 1, 0.1f, {-50, 40}, {50, 50}},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        const UIMesh& m = Mesh();
        EXPECT_EQ(MinCorner(m), c.lo);
        EXPECT_EQ(MaxCorner(m), c.hi);
        // The texture is cut with it.
        for (const UIVertex& v : m.vertices) {
            // The coordinate is the vertex's share of the full rect and not of the filled part: a
            // quarter fill from the left ends at x = -25 with u = 0.25, so the picture is cut and
            // not squeezed.
            EXPECT_NEAR(v.uv0.x, (v.position.x + 50) / 100, 1e-6f);
            EXPECT_NEAR(v.uv0.y, (v.position.y + 50) / 100, 1e-6f);
        }
    }
    image->SetFillAmount(0);
    // An empty fill has no vertices at all, as opposed to a quad of zero width.
    EXPECT_TRUE(Mesh().vertices.empty());
}

TEST_F(ImageTest, RadialFillsSweepTheirShareOfTheRect) {
    image->SetType(Image::Type::Filled);
    // Area and bounds are both needed. The clockwise and counter-clockwise eighths have the same
    // area of 1250 and differ only in their bounds, while the Radial90 half has the bounds of the
    // full rect and only its area of 5000 tells them apart.
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 lo, hi;  // bounds of the filled part
    } cases[] = {
        // From the bottom, clockwise: the left half, then the lower-left eighth.
        {Image::FillMethod::Radial360, 0, true, 0.5f, 5000, {-50, -50}, {0, 50}},
        {Image::FillMethod::Radial360, 0, true, 0.125f, 1250, {-50, -50}, {0, 0}},
        {Image::FillMethod::Radial360, 0, false, 0.125f, 1250, {0, -50}, {50, 0}},
        {Image::FillMethod::Radial360, 2, true, 0.25f, 2500, {0, 0}, {50, 50}},
        // Round the middle of the bottom edge: half of it is the left quarter turn.
        {Image::FillMethod::Radial180, 0, true, 0.5f, 5000, {-50, -50}, {0, 50}},
        // Round the lower-left corner, turning clockwise from the left edge: half of it is the
        // triangle above the diagonal.
        {Image::FillMethod::Radial90, 0, true, 0.5f, 5000, {-50, -50}, {50, 50}},
        {Image::FillMethod::Radial360, 0, true, 1, 10000, {-50, -50}, {50, 50}},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const UIMesh& m = Mesh();
        // The method and amount are printed on failure, since all rows share this line.
        EXPECT_NEAR(Area(m), c.area, 0.5f) << static_cast<int>(c.method) << " " << c.amount;
        Vector2 lo = MinCorner(m), hi = MaxCorner(m);
        EXPECT_NEAR(lo.x, c.lo.x, 1e-3f);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-3f);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-3f);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-3f);
    }
    // The quarter turn round the lower-left corner clockwise starts along the left edge: a
    // small fill lies next to it.
    image->SetFillMethod(Image::FillMethod::Radial90);
    // Origin 0 and clockwise are still set from the last row of the table. A tenth of the quarter
    // turn is 9 degrees, and 100 x tan 9° is about 15.8, so the fill reaches x = -34.2 at the top
    // edge, just inside the limit of -30.
    image->SetFillAmount(0.1f);
    EXPECT_LT(MaxCorner(Mesh()).x, -30);
    // Texture coordinates follow the positions.
    for (const UIVertex& v : Mesh().vertices) {
        EXPECT_NEAR(v.uv0.x, (v.position.x + 50) / 100, 1e-5f);
        EXPECT_NEAR(v.uv0.y, (v.position.y + 50) / 100, 1e-5f);
    }
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpriteSizeInCanvasUnits) {
    image->SetSprite(Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 50));
    image->SetNativeSize();
    // The sprite has 50 pixels to the unit and the canvas counts 100, so each pixel takes two
    // canvas units: 64 x 100 / 50 = 128 and 32 x 100 / 50 = 64.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(128, 64));  // 50 ppu on 100
    EXPECT_EQ(image->preferredWidth(), 128);
}

TEST_F(ImageTest, RawImageShowsItsUvRect) {
    // This is the canvas object, reached as the parent of the fixture's image. The raw image goes
    // on a new element beside that image.
    auto* raw = image->gameObject()->transform()->parent()->gameObject();
    RawImage* r =
        test::MakeElement("raw", raw->transform(), 0, 0, 10, 10)->AddComponent<RawImage>();
    r->SetTexture(texture);
    r->SetUvRect({0.5f, 0, 0.5f, 1});
    r->Rebuild();
    EXPECT_EQ(r->mesh().vertices[0].uv0, Vector2(0.5f, 0));
    EXPECT_EQ(r->mesh().vertices[2].uv0, Vector2(1, 1));
    r->SetNativeSize();
    // The native size counts only the part of the texture that is shown: half of 64 across and all
    // of 32 down.
    EXPECT_EQ(r->rectTransform()->sizeDelta(), Vector2(32, 32));
}

TEST(SpriteAtlasTest, HandsOutNamedCopies) {
    auto texture = std::make_shared<Texture2D>(8, 8);
    SpriteAtlas atlas("UI");
    atlas.Add(Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, {}, "a"));
    atlas.Add(Sprite::Create(texture, {4, 0, 4, 4}, {0.5f, 0.5f}, 100, {}, "b"));
    atlas.Add(Sprite::Create(texture, {4, 4, 4, 4}, {0.5f, 0.5f}, 100, {}, "b"));  // replaces
    EXPECT_EQ(atlas.spriteCount(), 2);
    auto b = atlas.GetSprite("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "b(Clone)");
    // The rect is that of the second "b", which shows that the later sprite took the name over.
    EXPECT_EQ(b->rect(), (Rect{4, 4, 4, 4}));
    // The atlas recognises the copy it handed out, even though its name now ends in "(Clone)".
    EXPECT_TRUE(atlas.CanBindTo(b.get()));
    EXPECT_FALSE(atlas.GetSprite("c"));
    auto all = atlas.GetSprites();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "a(Clone)");
}

TEST(SpriteTest, ARectOutsideTheTextureIsCut) {
    // The capture has to exist before Create runs, because the warning is logged there.
    LogCapture log;
    auto s = Sprite::Create(std::make_shared<Texture2D>(8, 8), {4, 4, 8, 8});
    // The asked rect runs from 4 to 12 on both axes and the texture ends at 8, so 4 x 4 is left.
    EXPECT_EQ(s->rect(), (Rect{4, 4, 4, 4}));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    // A missing texture still yields a sprite object, as the call dereferences the result. It
    // comes after the warning count, so anything it logs does not matter here.
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1})->texture(), nullptr);
}

}  // namespace
}  // namespace engine

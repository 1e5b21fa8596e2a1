/*
 * Builds the mesh for a sprite or plain colour drawn over a rect. Setters store a property and
 * mark the graphic dirty; OnPopulateMesh clears the mesh and hands it to one generator chosen by
 * type_. The generators append quads or, for radial fills, a triangle fan, with texture
 * coordinates taken from the sprite's UV rects. pixelsPerUnit() turns sprite pixels into canvas
 * units for borders, native size and preferred size.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Corners (xMin, yMin) and (xMax, yMax) with their texture coordinates, as one quad: lower left,
// upper left, upper right, lower right.
void AddQuad(VertexHelper& vh, Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, Color32 c) {
    // Indices count from the vertices already present, so several quads can share one helper, as
    // the sliced grid does with up to nine. Both triangles run clockwise with y up.
    int start = vh.currentVertCount();
    vh.AddVert({lo.x, lo.y, 0}, c, {uvLo.x, uvLo.y});
    vh.AddVert({lo.x, hi.y, 0}, c, {uvLo.x, uvHi.y});
    vh.AddVert({hi.x, hi.y, 0}, c, {uvHi.x, uvHi.y});
    vh.AddVert({hi.x, lo.y, 0}, c, {uvHi.x, uvLo.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Where a ray from `p` (inside the rect or on its edge) in direction `d` leaves the rect.
Vector2 ExitPoint(Vector2 p, Vector2 d, Vector2 lo, Vector2 hi) {
    float t = Mathf::Infinity;
    for (int i = 0; i < 2; ++i) {
        // The cosine of a right angle can come out tiny instead of zero. From a corner, such a
        // component may point at the very edge p lies on and give t = 0, which would fold the fan;
        // skipping it leaves the other axis to decide.
        if (std::fabs(d[i]) < 1e-6f) continue;
        float edge = d[i] > 0 ? hi[i] : lo[i];
        t = std::min(t, (edge - p[i]) / d[i]);
    }
    if (!std::isfinite(t)) t = 0;
    return p + d * std::max(t, 0.f);
}

Vector2 Direction(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type t) {
    if (type_ == t) return;
    type_ = t;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool v) {
    if (preserveAspect_ == v) return;
    preserveAspect_ = v;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool v) {
    if (fillCenter_ == v) return;
    fillCenter_ = v;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    if (fillMethod_ == m) return;
    fillMethod_ = m;
    // What an origin number means depends on the method, so it goes back to 0. Set the method
    // first, then the origin.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool v) {
    if (fillClockwise_ == v) return;
    fillClockwise_ = v;
    SetVerticesDirty();
}

// Stored unchecked: GenerateFilled clamps it to 0..3 for radial fills, while horizontal and
// vertical fills take 1 as right or top and any other value as left or bottom.
void Image::SetFillOrigin(int origin) {
    if (fillOrigin_ == origin) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float v) {
    pixelsPerUnitMultiplier_ = std::max(0.01f, v);
    SetVerticesDirty();
}

// A sprite at 50 pixels per unit on a canvas with reference 100 gives 0.5, so 64 sprite pixels
// cover 128 canvas units. A missing sprite or canvas counts as 100.
float Image::pixelsPerUnit() const {
    float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.f;
    float reference = 100.f;
    if (Canvas* c = canvas()) reference = c->rootCanvas()->referencePixelsPerUnit();
    return spritePpu / reference * pixelsPerUnitMultiplier_;
}

std::shared_ptr<Texture> Image::mainTexture() const {
    return sprite_ ? sprite_->texture() : nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    float ppu = pixelsPerUnit();
    // With both anchors at one point the size delta is the rect's whole size, not a difference
    // from the parent's.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
    SetAllDirty();
}

float Image::preferredWidth() const {
    if (!sprite_) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (sprite_->border().x + sprite_->border().z) / pixelsPerUnit();
    return sprite_->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (sprite_->border().y + sprite_->border().w) / pixelsPerUnit();
    return sprite_->rect().height / pixelsPerUnit();
}

Vector4 Image::DrawingDimensions(bool keepAspect) const {
    RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    if (keepAspect && sprite_ && sprite_->rect().width > 0 && sprite_->rect().height > 0 &&
        r.width > 0 && r.height > 0) {
        float spriteRatio = sprite_->rect().width / sprite_->rect().height;
        float rectRatio = r.width / r.height;
        Vector2 pivot = rt->pivot();
        // The sprite is wider in proportion than the rect: keep the width and cut the height. A
        // 200x100 sprite in a 100x100 rect gets height 50, and a pivot.y of 0.5 puts half of the
        // spare 50 below it, so y rises by 25.
        if (spriteRatio > rectRatio) {
            float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    // The generators only append, and a fill near 0 adds nothing, so the old mesh must go first.
    vh.Clear();
    switch (type_) {
        case Type::Simple:
            GenerateSimple(vh);
            break;
        case Type::Sliced:
        case Type::Tiled:
            GenerateSliced(vh);
            break;
        case Type::Filled:
            GenerateFilled(vh);
            break;
    }
}

void Image::GenerateSimple(VertexHelper& vh) const {
    Vector4 v = DrawingDimensions(preserveAspect_);
    Vector4 uv = sprite_ ? sprite_->outerUV() : Vector4(0, 0, 1, 1);
    AddQuad(vh, {v.x, v.y}, {v.z, v.w}, {uv.x, uv.y}, {uv.z, uv.w}, ToColor32(color()));
}

void Image::GenerateSliced(VertexHelper& vh) const {
    // Without borders there is no grid to build. This fallback honours preserveAspect, which the
    // grid below ignores.
    if (!sprite_ || sprite_->border() == Vector4(0, 0, 0, 0)) {
        GenerateSimple(vh);
        return;
    }
    Rect r = rectTransform()->rect();
    Vector4 b = sprite_->border() / pixelsPerUnit();
    // Borders wider than the rect shrink together.
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? r.width : r.height;
        float combined = b[axis] + b[axis + 2];
        if (combined > size && combined > 0) {
            // Borders of 20 and 40 in a width of 30 give k = 0.5, thus 10 and 20, which leaves no
            // middle; the loop below then skips the empty cells.
            float k = size / combined;
            b[axis] *= k;
            b[axis + 2] *= k;
        }
    }
    Vector4 outer = sprite_->outerUV();
    Vector4 inner = sprite_->innerUV();
    float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    float us[4] = {outer.x, inner.x, inner.z, outer.z};
    float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    Color32 c = ToColor32(color());
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]},
                    {us[x + 1], vs[y + 1]}, c);
        }
    }
}

void Image::GenerateFilled(VertexHelper& vh) const {
    if (fillAmount_ < 0.001f) return;
    Vector4 v = DrawingDimensions(preserveAspect_);
    Vector4 uv = sprite_ ? sprite_->outerUV() : Vector4(0, 0, 1, 1);
    Color32 c = ToColor32(color());
    Vector2 lo{v.x, v.y}, hi{v.z, v.w};
    Vector2 uvLo{uv.x, uv.y}, uvHi{uv.z, uv.w};

    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        if (fillOrigin_ == 1) {
            // Texture coordinates are cut by the same share as the position, so the picture is
            // cropped, not squashed: at 0.25 a width from 0 to 200 becomes 150 to 200, and u from
            // 0 to 1 becomes 0.75 to 1.
            lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * fillAmount_;
            uvLo[axis] = uvHi[axis] - (uvHi[axis] - uvLo[axis]) * fillAmount_;
        } else {
            hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * fillAmount_;
            uvHi[axis] = uvLo[axis] + (uvHi[axis] - uvLo[axis]) * fillAmount_;
        }
        AddQuad(vh, lo, hi, uvLo, uvHi, c);
        return;
    }
    if (fillAmount_ >= 0.999f) {
        AddQuad(vh, lo, hi, uvLo, uvHi, c);
        return;
    }

    // A radial fill is a fan round a centre: from the start direction, the method's span times
    // the fill amount, turning clockwise (angles decreasing) or not. Radial 90 turns round a
    // corner and radial 180 round the middle of an edge, so that a full sweep covers the rect;
    // radial 360 turns round the centre, starting towards the origin's side.
    float turn = fillClockwise_ ? -1.f : 1.f;
    int o = std::clamp(fillOrigin_, 0, 3);
    Vector2 mid = (lo + hi) * 0.5f;
    Vector2 centre;
    float start;
    float span;
    if (fillMethod_ == FillMethod::Radial90) {
        static const float kInward[4] = {45, -45, -135, 135};
        Vector2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
        centre = corners[o];
        span = 90;
        // Half the span back from the inward diagonal: bottom left, clockwise, is 45 + 45 = 90, so
        // the sweep starts straight up and a full one ends at 0, along the bottom edge.
        start = kInward[o] - turn * span * 0.5f;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static const float kInward[4] = {90, 0, -90, 180};
        Vector2 edges[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
        centre = edges[o];
        span = 180;
        start = kInward[o] - turn * span * 0.5f;
    } else {
        static const float kStart[4] = {-90, 0, 90, 180};
        centre = mid;
        span = 360;
        start = kStart[o];
    }
    float sweep = span * fillAmount_;

    std::vector<Vector2> rim;
    // Example: radial 180, bottom origin, clockwise, half filled, rect 200x100 from (0, 0). The
    // centre is (100, 0), start 180, sweep 90. The rim is (0, 0), the passed corner (0, 100) and
    // the end (100, 100): two triangles that cover the left half.
    rim.push_back(ExitPoint(centre, Direction(start), lo, hi));
    // The rect's corners that the sweep passes, in sweep order.
    std::vector<std::pair<float, Vector2>> passed;
    Vector2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (Vector2 corner : corners) {
        Vector2 d = corner - centre;
        // In radial 90 one corner is the centre itself and has no direction.
        if (d.x * d.x + d.y * d.y < 1e-10f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Degrees swept from the start until this corner. fmod keeps the sign of its first
        // argument, so 720 is added to keep that positive.
        float along = std::fmod(turn * (angle - start) + 720.f, 360.f);
        // Corners at either end of the sweep are left out, since ExitPoint already yields those
        // points.
        if (along > 1e-3f && along < sweep - 1e-3f) passed.emplace_back(along, corner);
    }
    std::sort(passed.begin(), passed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : passed)
        rim.push_back(p.second);
    rim.push_back(ExitPoint(centre, Direction(start + turn * sweep), lo, hi));

    auto texcoord = [&](Vector2 p) {
        Vector2 size = hi - lo;
        Vector2 f{size.x != 0 ? (p.x - lo.x) / size.x : 0, size.y != 0 ? (p.y - lo.y) / size.y : 0};
        Vector2 uvSize{uv.z - uv.x, uv.w - uv.y};
        return Vector2(uv.x, uv.y) + f * uvSize;
    };
    int first = vh.currentVertCount();
    // The centre is vertex first and rim point i is first + 1 + i, so n rim points make n - 1
    // triangles.
    vh.AddVert({centre.x, centre.y, 0}, c, texcoord(centre));
    for (Vector2 p : rim)
        vh.AddVert({p.x, p.y, 0}, c, texcoord(p));
    for (int i = 0; i + 1 < static_cast<int>(rim.size()); ++i) {
        // Faces wound the same way whichever way the sweep turns.
        if (fillClockwise_)
            vh.AddTriangle(first, first + 1 + i, first + 2 + i);
        else
            vh.AddTriangle(first, first + 2 + i, first + 1 + i);
    }
}

}  // namespace engine

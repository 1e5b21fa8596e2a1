/*
 * Turns the visible UI into draw batches for one frame. Collect picks the target of each root
 * canvas, either the overlay list or the batches of matching camera passes, and AddGraphic appends
 * each graphic's geometry to the frame's shared vertex and index arrays. A batch is a range of
 * those indices plus its texture, matrix, scissor and depth state. Draw order is kept throughout,
 * so a graphic can join only the batch just before it.
 */
#include "engine/backends/desktop/canvas_collector.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine::desktop {

namespace {

// Scales each channel, rounds and saturates: 200 at a tint of 0.5 gives 100, and at 1.5 it gives
// 255 instead of wrapping round.
Color32 Tinted(Color32 c, const Color& tint) {
    auto channel = [](unsigned char v, float k) {
        return static_cast<unsigned char>(std::clamp(std::lround(v * k), 0l, 255l));
    };
    return {channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b),
            channel(c.a, tint.a)};
}

// The screen rect (target pixels) of a rect in the root canvas's local space.
Rect ScreenRectOf(const Rect& local, const Canvas& root, const Matrix4x4& toClip,
                  const Rect& viewport) {
    const Matrix4x4& toWorld = root.transform()->localToWorldMatrix();
    // The bounds start inverted, so the first corner sets them. All four corners are needed
    // because a rotated or perspective canvas can put any of them at an extreme.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const Vector2 corners[4] = {{local.x, local.y},
                                {local.x + local.width, local.y},
                                {local.x, local.y + local.height},
                                {local.x + local.width, local.y + local.height}};
    for (const Vector2& c : corners) {
        const Vector4 clip = toClip * (toWorld * Vector4(c.x, c.y, 0, 1));
        // Keeps the divide finite for a corner almost level with the camera.
        const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
        // From [-1, 1] to pixels: 0.5 in a viewport 800 wide starting at 0 lands on 600.
        const float sx = viewport.x + (clip.x / w * 0.5f + 0.5f) * viewport.width;
        const float sy = viewport.y + (clip.y / w * 0.5f + 0.5f) * viewport.height;
        x0 = std::min(x0, sx), y0 = std::min(y0, sy);
        x1 = std::max(x1, sx), y1 = std::max(y1, sy);
    }
    x0 = std::max(x0, viewport.x), y0 = std::max(y0, viewport.y);
    x1 = std::min(x1, viewport.x + viewport.width), y1 = std::min(y1, viewport.y + viewport.height);
    // Whole pixels, rounded the way GL rasterises: a pixel is in when its centre is.
    const float rx0 = std::round(x0), ry0 = std::round(y0);
    // The size comes from the rounded edges, so rects sharing an edge neither overlap nor leave a
    // gap: edges 10.4 and 20.6 become 10 and 21, width 11. A rect outside the viewport ends up
    // with no width or height.
    return {rx0, ry0, std::max(0.f, std::round(x1) - rx0), std::max(0.f, std::round(y1) - ry0)};
}

}  // namespace

void CanvasCollector::Collect(Engine& engine, Frame& frame) {
    UISystem* ui = UISystem::Find(&engine);
    if (!ui) return;
    // Maps target pixels straight to clip space with the origin at the lower left; the wide depth
    // range keeps elements with a z offset from being cut.
    const Matrix4x4 screen = glm::ortho(0.f, static_cast<float>(frame.width), 0.f,
                                        static_cast<float>(frame.height), -1e5f, 1e5f);
    for (Canvas* root : ui->RootCanvasesInDrawOrder()) {
        if (!root->isActiveAndEnabled()) continue;
        if (root->drawsAsOverlay()) {
            AddCanvas(*root, screen, nullptr, false, frame, frame.overlay);
            continue;
        }
        const bool world = root->renderMode() == RenderMode::WorldSpace;
        for (CameraPass& pass : frame.cameras) {
            // A world-space canvas is drawn, depth tested, by each camera that sees its layer; the
            // rest go only to their own camera, without a depth test.
            if (world ? !pass.camera->SeesLayer(root->gameObject()->layer())
                      : pass.camera != root->worldCamera())
                continue;
            AddCanvas(*root, pass.projection * pass.view, &pass, world, frame, pass.batches);
        }
    }
}

void CanvasCollector::AddCanvas(Canvas& root, const Matrix4x4& toClip, const CameraPass* pass,
                                bool depthTest, Frame& frame, std::vector<Batch>& out) {
    for (Graphic* graphic : root.graphicsInDrawOrder())
        AddGraphic(*graphic, root, toClip, pass, depthTest, frame, out);
}

void CanvasCollector::AddGraphic(Graphic& graphic, Canvas& root, const Matrix4x4& toClip,
                                 const CameraPass* pass, bool depthTest, Frame& frame,
                                 std::vector<Batch>& out) {
    const UIMesh& mesh = graphic.mesh();
    if (mesh.indices.empty()) return;
    Color tint = graphic.canvasRendererColor();
    if (const auto material = graphic.material()) {
        const Color m = material->color();
        tint = {tint.r * m.r, tint.g * m.g, tint.b * m.b, tint.a * m.a};
    }
    tint.a *= graphic.inheritedAlpha();
    if (tint.a <= 0) return;  // a faded-out group draws nothing

    const Rect viewport =
        pass ? pass->pixelRect
             : Rect{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
    Batch b;
    const auto texture = graphic.mainTexture();
    b.texture = texture.get();  // the graphic's sprite, atlas or texture holds it for the frame
    b.matrix = toClip;
    b.depthTest = depthTest;
    Rect clip;
    if (graphic.GetClipRect(clip)) {
        b.scissor = true;
        b.scissorRect = ScreenRectOf(clip, root, toClip, viewport);
        // Leaving here, before geometry is appended, keeps the shared arrays free of vertices that
        // no batch would draw.
        if (b.scissorRect.width <= 0 || b.scissorRect.height <= 0) return;
    }

    const Matrix4x4& toWorld = graphic.transform()->localToWorldMatrix();
    const auto base = static_cast<uint32_t>(frame.vertices.size());
    for (const UIVertex& v : mesh.vertices) {
        // Vertices are stored in world space, so graphics with different transforms can share one
        // batch matrix.
        const Vector4 p = toWorld * Vector4(v.position, 1);
        frame.vertices.push_back({Vector3(p), v.uv0, Tinted(v.color, tint)});
    }
    const auto firstIndex = static_cast<uint32_t>(frame.indices.size());
    const auto count = static_cast<uint32_t>(mesh.vertices.size());
    // Mesh indices count from 0 and are shifted to where this graphic's vertices begin. With base
    // 100 and 4 vertices, index 2 becomes 102, while an out-of-range 9 falls back to 100 rather
    // than reaching another graphic's vertices.
    for (uint32_t i : mesh.indices)
        frame.indices.push_back(i < count ? base + i : base);
    const auto indexCount = static_cast<uint32_t>(mesh.indices.size());

    // Joins the previous batch when nothing but the geometry differs.
    if (!out.empty()) {
        Batch& last = out.back();
        // The ranges must also touch. The index array serves all targets, so when one canvas has
        // been added to two cameras, the next canvas's indices no longer follow on from the first
        // camera's last batch and need a new one. Scissor rects are compared only when scissoring
        // is on.
        if (last.texture == b.texture && last.scissor == b.scissor &&
            (!b.scissor || last.scissorRect == b.scissorRect) && last.matrix == b.matrix &&
            last.depthTest == b.depthTest && last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += indexCount;
            return;
        }
    }
    b.firstIndex = firstIndex;
    b.indexCount = indexCount;
    out.push_back(b);
}

}  // namespace engine::desktop

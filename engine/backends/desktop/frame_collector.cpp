/*
 * Turns the engine's render state into a plain Frame for the GL renderer. Collect gathers ambient
 * light, fog, sky and lights first, then one pass per usable camera with its meshes and particles,
 * and the canvases last. Draws hold raw pointers to meshes and textures, so those must outlive the
 * rendering of the frame. Material properties are cached in looks_ for the length of one
 * collection, while the particle texture is kept between frames.
 */
#include "engine/backends/desktop/frame_collector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture2d.h"

namespace engine::desktop {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A soft round dot: what a particle looks like without a texture of its own.
std::shared_ptr<Texture2D> MakeParticleTexture() {
    // Samples at pixel centres and squares the falloff so the rim fades softly. Pixel (16, 16) has
    // dx = dy = 0.03125, so r is about 0.044 and alpha 233; in the corners r is above 1 and the
    // clamp gives alpha 0.
    constexpr int kSide = 32;
    auto t = std::make_shared<Texture2D>(kSide, kSide, "Default-Particle");
    std::vector<Color32> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.f - 1.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.f - r, 0.f, 1.f);
            pixels[static_cast<size_t>(y * kSide + x)] = {
                255, 255, 255, static_cast<unsigned char>(std::lround(255.f * a * a))};
        }
    }
    t->SetPixels32(pixels);
    t->wrapMode = TextureWrapMode::Clamp;
    t->Apply();
    return t;
}

}  // namespace

FrameCollector::FrameCollector() = default;
FrameCollector::~FrameCollector() = default;

// Decides by the shader's name alone: the listed families must start the name, but "Unlit" counts
// anywhere in it. "Custom/Unlit Glow" is unlit, while "Custom/UI" is lit.
bool FrameCollector::IsLit(const Material& material) {
    const std::string& s = material.shaderName();
    return !(s.rfind("Unlit", 0) == 0 || s.rfind("Sprites", 0) == 0 || s.rfind("UI", 0) == 0 ||
             s.rfind("Particles", 0) == 0 || s.rfind("Skybox", 0) == 0 || Contains(s, "Unlit"));
}

// Either sign is enough: a queue of 2500 or more, or the word in the shader's name, with that
// exact capital.
bool FrameCollector::IsTransparent(const Material& material) {
    return material.renderQueue() >= 2500 || Contains(material.shaderName(), "Transparent");
}

void FrameCollector::Collect(Engine& engine, int width, int height, Frame& frame) {
    frame.Clear();
    // The cache is keyed by material address. Entries must not survive the frame, as a material
    // may change or die and its address be used again.
    looks_.clear();
    frame.width = width;
    frame.height = height;
    CollectEnvironment(engine, frame);
    RenderRegistry* registry = RenderRegistry::Of(&engine);
    for (const CameraView& view : registry->BuildViews()) {
        if (!view.camera->isActiveAndEnabled()) continue;
        CollectCamera(view, width, height, frame);
    }
    // Comes after the cameras because camera-space canvases are added to passes that must already
    // exist.
    canvases_.Collect(engine, frame);
}

void FrameCollector::CollectEnvironment(Engine& engine, Frame& frame) {
    Environment& env = frame.environment;
    const RenderSettingsState& rs = engine.GetOrAddService<RenderSettingsState>();
    const float ambient = rs.ambientIntensity;
    env.ambient = {rs.ambientLight.r * ambient, rs.ambientLight.g * ambient,
                   rs.ambientLight.b * ambient, 1};

    // Frame::Clear empties the lists but leaves fog and sky alone, so both are reset here to keep
    // the last frame's values from showing through.
    env.fog = FogParams{};
    env.fog.enabled = rs.fog;
    // Converted by number, so both enums must keep the same values for the same modes.
    env.fog.kind = static_cast<FogKind>(static_cast<int>(rs.fogMode));
    env.fog.color = rs.fogColor;
    env.fog.density = rs.fogDensity;
    env.fog.start = rs.fogStartDistance;
    env.fog.end = rs.fogEndDistance;

    SkyParams& sky = env.sky;
    sky = SkyParams{};
    const Material* m = rs.skybox.get();
    if (!m) {
        sky.kind = SkyParams::Kind::None;
    } else {
        // The order is that of SkyParams::faces: the left texture goes to +x, the right one to -x,
        // and so on. Reordering the names would swap sides of the sky.
        static const char* kFaces[6] = {"_LeftTex", "_RightTex", "_UpTex",
                                        "_DownTex", "_FrontTex", "_BackTex"};
        bool cube = true;
        for (int i = 0; i < 6; ++i) {
            sky.faces[static_cast<size_t>(i)] = m->GetTexture(kFaces[i]).get();
            cube = cube && sky.faces[static_cast<size_t>(i)];
        }
        // A single missing face rules out the cube; the main texture is tried next, and the
        // colours are the last resort.
        if (cube) {
            sky.kind = SkyParams::Kind::Cube;
        } else if (const auto tex = m->mainTexture()) {
            sky.kind = SkyParams::Kind::Panorama;
            sky.panorama = tex.get();
        } else {
            sky.kind = SkyParams::Kind::Gradient;
            const bool top = m->HasProperty("_SkyColor");
            const bool bottom = m->HasProperty("_GroundColor");
            // A material with neither colour gives a sky of one flat colour.
            if (!top && !bottom) {
                sky.top = sky.bottom = sky.horizon = m->color();
            } else {
                // Either colour stands in for the other. With only _GroundColor set, top and
                // bottom are equal, and so is the horizon unless it has its own colour.
                sky.top = top ? m->GetColor("_SkyColor") : m->GetColor("_GroundColor");
                sky.bottom = bottom ? m->GetColor("_GroundColor") : sky.top;
                sky.horizon = m->HasProperty("_HorizonColor")
                                  ? m->GetColor("_HorizonColor")
                                  : LerpColor(sky.top, sky.bottom, 0.5f);
            }
        }
    }

    RenderRegistry* registry = RenderRegistry::Of(&engine);
    for (Light* light : registry->lights()) {
        // Filtering comes before the limit, so disabled lights and other types take up no slot.
        // With five usable lights, the last in registry order is dropped.
        if (light->type != LightType::Directional || !light->isActiveAndEnabled()) continue;
        if (static_cast<int>(env.lights.size()) >= Environment::kMaxLights) break;
        DirectionalLight& l = env.lights.emplace_back();
        l.direction = glm::normalize(light->transform()->rotation() * Vector3(0, 0, 1));
        l.color = light->color;
        l.intensity = light->intensity;
    }
}

// Width and height arrive as the screen's size and are replaced by the target's when the camera
// draws into a render texture. A pass is added only once the target and the clipped rect are known
// to be usable, so no empty pass is left behind.
void FrameCollector::CollectCamera(const CameraView& view, int width, int height, Frame& frame) {
    Camera& camera = *view.camera;
    const RenderTexture* target = nullptr;
    if (const auto& texture = camera.targetTexture()) {
        target = dynamic_cast<const RenderTexture*>(texture.get());
        if (!target) {
            // Only render textures have somewhere on the GPU to draw into.
            if (!warnedTargetTexture_) {
                Debug::LogWarning("Desktop: camera " + camera.name() +
                                  " draws into a texture that is not a render texture; it is "
                                  "not drawn");
                warnedTargetTexture_ = true;
            }
            return;
        }
        width = target->width();
        height = target->height();
    }
    const Rect r = camera.pixelRect();
    // Clip the rect to its target; a camera entirely outside draws nothing.
    const float x0 = std::max(0.f, r.x), y0 = std::max(0.f, r.y);
    const float x1 = std::min(static_cast<float>(width), r.x + r.width);
    const float y1 = std::min(static_cast<float>(height), r.y + r.height);
    // Less than one pixel in either direction counts as outside; this also keeps zero out of the
    // divisions below.
    if (x1 - x0 < 1 || y1 - y0 < 1) return;

    // The reference would dangle if another camera were added to the vector, so nothing below may
    // do that.
    CameraPass& pass = frame.cameras.emplace_back();
    pass.camera = &camera;
    pass.target = target;
    pass.pixelRect = {x0, y0, x1 - x0, y1 - y0};
    pass.clear = camera.clearFlags();
    pass.background = camera.backgroundColor();
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = camera.transform()->position();
    // The projection belongs to the whole rect; clipping must not squash the picture.
    if (!(pass.pixelRect == r)) {
        const Rect& c = pass.pixelRect;
        Matrix4x4 fix(1.f);
        fix[0][0] = r.width / c.width;
        fix[1][1] = r.height / c.height;
        fix[3][0] = ((r.x + r.width * 0.5f) - (c.x + c.width * 0.5f)) * 2.f / c.width;
        fix[3][1] = ((r.y + r.height * 0.5f) - (c.y + c.height * 0.5f)) * 2.f / c.height;
        pass.projection = fix * pass.projection;
    }

    for (Renderer* renderer : view.renderers)
        AddRenderer(*renderer, pass);
    AddParticles(view, pass, frame);
}

// Appends draws in the order the renderers come; nothing is sorted here, the distance is only
// stored. Renderers of other types leave the mesh null and add nothing.
void FrameCollector::AddRenderer(Renderer& renderer, CameraPass& pass) {
    if (!renderer.isActiveAndEnabled()) return;
    const Mesh* mesh = nullptr;
    if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(&renderer)) {
        if (auto* filter = meshRenderer->gameObject()->GetComponent<MeshFilter>())
            mesh = filter->sharedMesh().get();
    } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&renderer)) {
        // Meshes carry no bone weights: a skinned mesh is drawn rigidly where it stands.
        mesh = skinned->sharedMesh().get();
    }
    if (!mesh || mesh->vertexCount() == 0) return;

    const Matrix4x4& model = renderer.transform()->localToWorldMatrix();
    // Measured to the object's origin, the translation column of its matrix, so all submeshes
    // share one distance whatever their extent.
    const float distance = glm::distance(Vector3(model[3]), pass.position);
    const auto& materials = renderer.sharedMaterials();
    // A mesh that reports no submeshes is still drawn once, as submesh 0.
    const int submeshes = std::max(1, mesh->subMeshCount());
    // One draw per submesh with its material; submeshes without one are not drawn, extra
    // materials draw the last submesh again. Without any material it is drawn magenta.
    const int draws =
        materials.empty() ? submeshes : std::max(submeshes, static_cast<int>(materials.size()));
    // With 2 submeshes and 3 materials there are 3 draws, for submeshes 0, 1 and 1. With 3
    // submeshes and 1 material the loop stops after the first.
    for (int i = 0; i < draws; ++i) {
        if (!materials.empty() && i >= static_cast<int>(materials.size())) break;
        const MaterialLook& look =
            materials.empty() ? missing_ : LookOf(materials[static_cast<size_t>(i)].get());
        MeshDraw d;
        d.mesh = mesh;
        d.submesh = std::min(i, submeshes - 1);
        d.model = model;
        d.distance = distance;
        d.color = look.color;
        d.texture = look.texture;
        d.textureST = look.textureST;
        d.lit = look.lit;
        d.transparent = look.transparent;
        (d.transparent ? pass.transparent : pass.opaque).push_back(d);
    }
}

// A null entry in a material list gets the same look as a list without entries, so its submesh is
// still drawn.
const FrameCollector::MaterialLook& FrameCollector::LookOf(const Material* material) {
    if (!material) return missing_;
    // Finds or inserts in one lookup; only a new entry is filled in below.
    auto [it, added] = looks_.try_emplace(material);
    MaterialLook& look = it->second;
    if (added) {
        // Property lookups go by name: done once per material and frame, not per renderer.
        look.color = material->color();
        look.texture = material->mainTexture().get();  // the material holds it for the frame
        const Vector2 scale = material->mainTextureScale();
        const Vector2 offset = material->mainTextureOffset();
        look.textureST = {scale.x, scale.y, offset.x, offset.y};
        look.lit = IsLit(*material);
        look.transparent = IsTransparent(*material);
    }
    return look;
}

// Writes each particle as a quad of 4 vertices and 6 indices into the frame's shared pools, with
// one batch per particle system. Positions are already in world space, so the batch matrix is just
// view and projection, including any correction for a clipped rect.
void FrameCollector::AddParticles(const CameraView& view, CameraPass& pass, Frame& frame) {
    if (view.particleSystems.empty()) return;
    // Billboards face the camera: its right and up axes in the world.
    const Matrix4x4 cameraToWorld = glm::inverse(pass.view);
    const Vector3 right = glm::normalize(Vector3(cameraToWorld[0]));
    const Vector3 up = glm::normalize(Vector3(cameraToWorld[1]));
    const Matrix4x4 viewProjection = pass.projection * pass.view;
    for (ParticleSystem* system : view.particleSystems) {
        if (!system->isActiveAndEnabled() || system->particles().empty()) continue;
        // Made when the first particles are drawn and then kept, so later frames reuse the same
        // texture.
        if (!particleTexture_) particleTexture_ = MakeParticleTexture();
        Batch b;
        b.texture = particleTexture_.get();
        b.matrix = viewProjection;
        b.depthTest = true;
        b.fog = true;
        // Must be read before the particles are appended, as the count below is the difference
        // from it.
        b.firstIndex = static_cast<uint32_t>(frame.indices.size());
        for (const Particle& p : system->particles()) {
            const Vector3 center = system->WorldPosition(p);
            const float half = p.size * 0.5f;
            const float angle = glm::radians(p.rotation);
            const float c = std::cos(angle), s = std::sin(angle);
            // The half axes of the quad, turned within the camera plane. For size 2 and rotation
            // 90, ax becomes up and ay becomes minus right, a quarter turn counter-clockwise as
            // the camera sees it.
            const Vector3 ax = (right * c + up * s) * half;
            const Vector3 ay = (up * c - right * s) * half;
            const Color32 color = ToColor32(p.color);
            // Indices count from the start of the shared pool, not of the batch. With 40 vertices
            // already there, the two triangles are 40, 41, 42 and 40, 42, 43, sharing the
            // diagonal.
            const auto base = static_cast<uint32_t>(frame.vertices.size());
            frame.vertices.push_back({center - ax - ay, {0, 0}, color});
            frame.vertices.push_back({center - ax + ay, {0, 1}, color});
            frame.vertices.push_back({center + ax + ay, {1, 1}, color});
            frame.vertices.push_back({center + ax - ay, {1, 0}, color});
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                frame.indices.push_back(base + k);
        }
        b.indexCount = static_cast<uint32_t>(frame.indices.size()) - b.firstIndex;
        pass.batches.push_back(b);
    }
}

}  // namespace engine::desktop

/*
 * Turns a Transform and lens settings into view and projection matrices and converts points
 * between world, viewport and screen space. Enabled cameras sit in a RenderRegistry, which the
 * static lookups search. Viewport coordinates run from 0 to 1 across the camera's rect, screen
 * coordinates are in target pixels, and z holds the distance in front of the camera in both. World
 * and screen conversions pass through viewport space, and rays are built from two such
 * conversions.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {

// Keeps a divisor away from zero without changing its sign.
float AwayFromZero(float v) {
    constexpr float kTiny = 1e-7f;
    if (std::fabs(v) >= kTiny) return v;
    return v < 0 ? -kTiny : kTiny;
}

// Applies a full matrix and the divide by w; inverse projections need that divide to give real
// view positions.
Vector3 Project(const Matrix4x4& m, Vector3 p) {
    Vector4 c = m * Vector4(p, 1.f);
    float w = AwayFromZero(c.w);
    return Vector3(c) / w;
}

}  // namespace

Camera::Camera() = default;

Camera::~Camera() {
    // Normally gone already through OnDisable; this covers a camera freed some other way.
    if (registered_ && gameObject()) {
        if (RenderRegistry* r = RenderRegistry::Find(gameObject()->engine())) r->Remove(this);
    }
}

void Camera::OnEnable() {
    if (RenderRegistry* r = RenderRegistry::Of(gameObject()->engine())) {
        r->Add(this);
        registered_ = true;
    }
}

void Camera::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Find(gameObject()->engine())) r->Remove(this);
    registered_ = false;
}

// Returns the first tagged camera in registry order, or null when there is no registry or no
// match.
Camera* Camera::main() {
    RenderRegistry* r = RenderRegistry::Current();
    if (!r) return nullptr;
    for (Camera* c : r->cameras()) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderRegistry* r = RenderRegistry::Current();
    return r ? r->cameras() : std::vector<Camera*>{};
}

int Camera::allCamerasCount() {
    RenderRegistry* r = RenderRegistry::Current();
    return r ? static_cast<int>(r->cameras().size()) : 0;
}

void Camera::SetFieldOfView(float degrees) {
    // NaN would pass through the clamp, so it is refused here together with infinities.
    if (!std::isfinite(degrees)) return;
    fieldOfView_ = std::clamp(degrees, 1e-5f, 179.f);
}

// A value from SetAspect wins and no longer follows the target's size. Otherwise the pixel rect
// decides, with 1 for an empty height.
float Camera::aspect() const {
    if (aspectSet_) return aspectValue_;
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.f;
}

void Camera::SetAspect(float value) {
    // Written as a negated test so that NaN is refused too.
    if (!(value > 0) || !std::isfinite(value)) return;
    aspectValue_ = value;
    aspectSet_ = true;
}

void Camera::SetRect(Rect r) {
    // The rect is kept inside the target, as a viewport cannot reach beyond it.
    float x0 = std::clamp(r.x, 0.f, 1.f), y0 = std::clamp(r.y, 0.f, 1.f);
    // Edges are clamped, not the width, so the part outside is cut off: x -0.5 with width 1
    // becomes x 0 with width 0.5.
    float x1 = std::clamp(r.x + r.width, 0.f, 1.f), y1 = std::clamp(r.y + r.height, 0.f, 1.f);
    rect_ = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Vector2 Camera::TargetSize() const {
    if (targetTexture_) {
        return {static_cast<float>(targetTexture_->width()),
                static_cast<float>(targetTexture_->height())};
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    Vector2 s = TargetSize();
    return {rect_.x * s.x, rect_.y * s.y, rect_.width * s.x, rect_.height * s.y};
}

void Camera::SetPixelRect(Rect r) {
    Vector2 s = TargetSize();
    // A target without size would cause a division by zero, so the old rect stays.
    if (s.x <= 0 || s.y <= 0) return;
    SetRect({r.x / s.x, r.y / s.y, r.width / s.x, r.height / s.y});
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

Matrix4x4 Camera::projectionMatrix() const {
    // A custom matrix overrides all lens settings, including the aspect.
    if (projectionSet_) return customProjection_;
    float n = near_, f = far_;
    // Equal planes would make the projection divide by zero.
    if (std::fabs(f - n) < 1e-6f) f = n + 1e-3f;
    float a = aspect();
    if (orthographic_) {
        float h = orthographicSize_;
        // orthographicSize_ is half the view height: size 5 with aspect 2 shows an area 20 wide
        // and 10 high.
        return glm::orthoRH_NO(-h * a, h * a, -h, h, n, f);
    }
    return glm::perspectiveRH_NO(fieldOfView_ * Mathf::Deg2Rad, a, n, f);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    customProjection_ = m;
    projectionSet_ = true;
}

// The object's own scale is left out so that it cannot distort the view. The flip is needed
// because the projection looks down -Z while the Transform's forward is +Z.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    Matrix4x4 m = TRS(t->position(), t->rotation(), Vec3::one);
    return m * glm::scale(Matrix4x4(1.f), Vector3(1, 1, -1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Matrix4x4 local = TRS(t->position(), t->rotation(), Vec3::one);
    // The Z flip is its own inverse, so the inverse of cameraToWorldMatrix is the same flip
    // applied after the inverted pose.
    return glm::scale(Matrix4x4(1.f), Vector3(1, 1, -1)) * glm::inverse(local);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = MultiplyPoint3x4(worldToCameraMatrix(), world);
    Vector4 clip = projectionMatrix() * Vector4(view, 1.f);
    float w = AwayFromZero(clip.w);
    // View space looks down -Z, so the sign is turned: a point 5 units ahead has view z -5 and
    // returns 5.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The view ray through the point runs from the near plane to the far plane; walk it to the
    // asked depth (behind the camera too: the same line continues there).
    Matrix4x4 inv = glm::inverse(projectionMatrix());
    float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    Vector3 a = Project(inv, {nx, ny, -1.f});
    Vector3 b = Project(inv, {nx, ny, 1.f});
    // Undoes the sign change made in WorldToViewportPoint.
    float targetZ = -viewport.z;
    float dz = b.z - a.z;
    // If both ends have nearly the same depth, the walk stays at the near point and avoids
    // dividing by almost zero.
    float t = std::fabs(dz) < 1e-12f ? 0.f : (targetZ - a.z) / dz;
    Vector3 view = a + (b - a) * t;
    return MultiplyPoint3x4(cameraToWorldMatrix(), view);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect p = pixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect p = pixelRect();
    // An empty rect divides by 1, which keeps the result finite.
    float w = p.width > 0 ? p.width : 1.f, h = p.height > 0 ? p.height : 1.f;
    return {(screen.x - p.x) / w, (screen.y - p.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Starts on the near plane, not at the camera's position. Taking the direction from two depths
// suits both projections: orthographic rays come out parallel and perspective rays spread.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 from = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    Vector3 to = ViewportToWorldPoint({viewport.x, viewport.y, far_});
    Vector3 dir = to - from;
    // When near and far coincide the two points do too, so the camera's forward is used.
    if (SqrMagnitude(dir) < 1e-20f) dir = transform()->forward();
    return Ray(from, dir);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine

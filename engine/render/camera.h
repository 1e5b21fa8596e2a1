#pragma once
// A camera: where the scene is seen from and how it is projected. Drawing is a backend's job;
// the projection and every conversion between world, viewport and screen are plain math here
// and work headless.
//
// Conventions (the usual ones of engines of this kind):
// - viewport coordinates run 0..1 across the camera's rect, (0, 0) at the bottom left; screen
//   coordinates are pixels with the origin at the bottom left of the screen (or target texture);
//   the z of a viewport or screen point is the distance in world units along the camera's
//   forward axis, negative behind the camera.
// - camera space is the usual right-handed view space (the camera looks down its -z), so
//   worldToCameraMatrix flips z, and projectionMatrix maps it to clip space with depth -1..1.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Textures a camera asks to be rendered besides its image, as flags. A request only: the
// desktop renderer draws none of them.
enum class DepthTextureMode : uint32_t { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(DepthTextureMode set, DepthTextureMode flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", in the order cameras were enabled; null
    // when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    // Projection.
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Vertical field of view in degrees (perspective), kept within [1e-5, 179].
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Half the view's height in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float value) { near_ = value; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float value) { far_ = value; }
    // Width over height: from the pixel rect unless set; ResetAspect returns to that.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect() { aspectSet_ = false; }

    // The part of the screen (or target texture) drawn into, normalised 0..1, and in pixels.
    Rect rect() const { return rect_; }
    void SetRect(Rect r);
    Rect pixelRect() const;
    void SetPixelRect(Rect r);
    int pixelWidth() const;
    int pixelHeight() const;

    // What is drawn and how.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    float depth() const { return depth_; }  // cameras draw in increasing depth
    void SetDepth(float value) { depth_ = value; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // Draws into this texture (a RenderTexture) instead of the screen when set, before the
    // cameras of the screen; its size gives the pixel rect.
    const std::shared_ptr<Texture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<Texture> texture) { targetTexture_ = std::move(texture); }
    // True when a layer is drawn by this camera.
    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(cullingMask_) >> layer) & 1u);
    }

    // Matrices. A projection set by hand stays until ResetProjectionMatrix.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { projectionSet_ = false; }
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    // Conversions.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Rays start on the near plane and run through the point.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The size of what the camera draws into: target texture, else the screen.
    Vector2 TargetSize() const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.f;
    float orthographicSize_ = 5.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    float aspectValue_ = 1.f;
    bool aspectSet_ = false;
    Rect rect_{0, 0, 1, 1};
    int cullingMask_ = -1;  // every layer
    float depth_ = 0.f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.f};
    std::shared_ptr<Texture> targetTexture_;
    Matrix4x4 customProjection_{1.f};
    bool projectionSet_ = false;
    bool registered_ = false;
};

}  // namespace engine

#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/render/Geometry.h"

namespace engine {

class World;

enum class CameraClearFlags {
    Skybox,      // the sky of RenderSettings
    SolidColor,  // backgroundColor()
    Depth,       // keeps the colour of the cameras below, clears depth (a hands camera)
    Nothing,
};

// Extra pictures a camera draws for its image effects: none, or its depth with its view-space
// normals ("_CameraDepthNormalsTexture": the normal in rgb as 0..1, the depth over the far plane
// in alpha). Flags, so that effects add theirs to what others asked for.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };
inline DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

// Looks along its object's forward axis (+Z), +Y up. Enabled cameras on active objects render in
// order of depth() (lower first, so a higher camera draws over a lower one), each into its
// viewport rect() given in 0..1 of the screen.
//
// Screen points are in pixels from the bottom-left corner of the screen, with z the distance in
// world units in front of the camera along its forward axis. Viewport points are the same in 0..1
// of the camera's rect.
class Camera : public Behaviour {
public:
    Camera() = default;

    // The first enabled camera (in creation order) tagged "MainCamera" on an active object of the
    // current World, or nullptr.
    static Camera* main();
    // Every enabled camera on an active object of the current World, by depth (creation order
    // among equals).
    static std::vector<Camera*> allCameras();
    // The same for a given World.
    static Camera* MainOf(World& world);
    static std::vector<Camera*> AllOf(World& world);

    void OnEnable() override;
    void OnDisable() override;

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float f) { fieldOfView_ = f; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float n) { near_ = n; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float f) { far_ = f; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    // Half the vertical size of the view in world units, when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    LayerMask cullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask m) { cullingMask_ = m; }
    DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(DepthTextureMode m) { depthTextureMode_ = m; }
    // Normalised viewport: (0, 0, 1, 1) is the whole screen.
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }

    // The viewport in screen pixels, and its aspect ratio.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The camera's view: eye space looks down -Z as OpenGL expects, so the world's +Z forward
    // becomes -Z here.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ScreenPointToRay(Vector2 position) const { return ScreenPointToRay(Vector3(position)); }
    Ray ViewportPointToRay(Vector3 position) const;

    std::array<Plane, 6> CalculateFrustumPlanes() const {
        return GeometryUtility::CalculateFrustumPlanes(*this);
    }

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    LayerMask cullingMask_ = LayerMask::All();
    Rect rect_{0, 0, 1, 1};
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
};

}  // namespace engine

/*
 * Enters enabled cameras in their world's RenderScene and converts points between world, viewport
 * and screen. The lookups read that scene's list. The conversions build on one another: pixelRect
 * gives the aspect, the aspect shapes the projection, and screen points go through viewport points
 * in both directions. Matrices are computed anew on each call, so a moved transform or a changed
 * lens counts at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::OnEnable() { RenderScene::For(gameObject()->world()).AddCamera(this); }

void Camera::OnDisable() {
    if (RenderScene* s = RenderScene::Find(gameObject()->world())) s->RemoveCamera(this);
}

Camera* Camera::MainOf(World& world) {
    RenderScene* scene = RenderScene::Find(world);
    if (!scene) return nullptr;
    for (Camera* c : scene->cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllOf(World& world) {
    RenderScene* scene = RenderScene::Find(world);
    if (!scene) return {};
    std::vector<Camera*> out = scene->cameras();
    // Sorts a copy, so the scene's own order stays; the stable sort keeps that order among cameras
    // of equal depth.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    return w ? MainOf(*w) : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    World* w = World::CurrentOrNull();
    return w ? AllOf(*w) : std::vector<Camera*>{};
}

// Clamps the edges rather than the size, so a rect hanging off the screen is cut: x -0.25 with
// width 0.5 on an 800-pixel screen gives x 0 and width 200. A rect wholly outside ends with zero
// size.
Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Rect r = rect_;
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

// An empty viewport counts as square, which keeps a division by zero out of the projection.
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// The flip sits on the right, so it acts on eye space first: eye point (0, 0, -5) becomes 5 units
// along the object's forward axis. The scale is fixed at one, so the object's own scale doesn't
// distort the view.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) *
           Matrix4x4::Scale({1, 1, -1});
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        // Size 5 at aspect 2 shows 10 units to each side and 5 up and down.
        float h = orthographicSize_, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

// Clip coordinates of -1 to 1 become 0 to 1, so a point straight ahead gives 0.5, 0.5. The
// returned z is the distance along the forward axis, not a depth-buffer value, and is negative
// behind the camera.
Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = projectionMatrix() * Vector4{eye.x, eye.y, eye.z, 1.0f};
    float w = clip.w;
    // A point exactly in the camera's plane has no projection; keep it finite.
    if (std::fabs(w) < 1e-20f) w = 1e-20f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

// Inverse of WorldToViewportPoint, worked out without inverting the projection. In perspective the
// half height at a distance is depth times tan(fov / 2): at 90 degrees and depth 10 the top edge
// lies 10 units up. A depth of 0 therefore gives the camera's own position there, whatever x and y
// are.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f, depth = v.z;
    Vector3 eye;
    if (orthographic_) {
        eye = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, -depth};
    } else {
        float t = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        eye = {nx * depth * t * aspect(), ny * depth * t, -depth};
    }
    return cameraToWorldMatrix().MultiplyPoint3x4(eye);
}

// An empty viewport yields 0 instead of dividing by zero.
Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (p.x - r.x) / r.width : 0.0f, r.height > 0 ? (p.y - r.y) / r.height : 0.0f,
            p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// Orthographic rays all run along forward. Perspective ones take their direction from a second
// point one unit deeper, a difference longer than 1 away from the centre of the view.
Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, near_});
    if (orthographic_) return Ray(origin, transform()->forward());
    Vector3 further = ViewportToWorldPoint({v.x, v.y, near_ + 1.0f});
    return Ray(origin, further - origin);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine

/*
 * Holds a canvas's settings and turns them into a scale factor, a size in canvas units and a
 * transform that the UI pass can lay out from. The setters store a value and mark the canvas
 * dirty, and those that affect the fit to the screen also call ApplyScreen at once on an active
 * canvas. Viewer position and screen rays come through replaceable providers that start out as the
 * main camera's. Enabling and disabling enter the canvas in its world's EventSystem and take it
 * out again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiInternal.h"

namespace engine {
namespace {
// The main camera, unless a test stands in its own.
bool MainCameraPose(Vector3& position, Quaternion& rotation) {
    Camera* c = Camera::main();
    if (!c) return false;
    position = c->transform()->position();
    rotation = c->transform()->rotation();
    return true;
}
bool MainCameraRay(Vector2 screen, Vector3& origin, Vector3& direction) {
    Camera* c = Camera::main();
    if (!c) return false;
    Ray ray = c->ScreenPointToRay(screen);
    origin = ray.origin;
    direction = ray.direction;
    return true;
}
// The static inside is built at the first call, and the setter below assigns through the returned
// reference, so there is one provider for all canvases.
Canvas::CameraPoseProvider& CameraProvider() {
    static Canvas::CameraPoseProvider p = MainCameraPose;
    return p;
}
Canvas::ScreenRayProvider& RayProvider() {
    static Canvas::ScreenRayProvider p = MainCameraRay;
    return p;
}
// Counted up before use, so the first canvas enabled gets 1 and a serial of 0 means never enabled.
unsigned long long g_enableSerial = 0;
}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    SetDirty();
    if (isActiveAndEnabled()) ApplyScreen();
}

Camera* Canvas::worldCamera() const { return static_cast<Camera*>(worldCamera_.Get()); }

void Canvas::SetWorldCamera(Camera* camera) {
    if (camera == worldCamera()) return;
    worldCamera_ = camera;
    SetVisualDirty();
}

void Canvas::SetPlaneDistance(float distance) {
    // Written as a negation so that NaN is refused too; distance <= 0 would let it through.
    if (!(distance > 0)) {
        Log::Warning("[Canvas] plane distance must be positive");
        return;
    }
    if (distance == planeDistance_) return;
    planeDistance_ = distance;
    SetVisualDirty();
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    SetDirty();
}

void Canvas::SetOverrideSorting(bool value) {
    if (value == overrideSorting_) return;
    overrideSorting_ = value;
    SetDirty();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    if (mode == scaleMode_) return;
    scaleMode_ = mode;
    SetDirty();
    if (isActiveAndEnabled()) ApplyScreen();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    if (resolution.x <= 0 || resolution.y <= 0) {
        Log::Warning("[Canvas] reference resolution must be positive");
        return;
    }
    referenceResolution_ = resolution;
    SetDirty();
    if (isActiveAndEnabled()) ApplyScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    SetDirty();
    if (isActiveAndEnabled()) ApplyScreen();
}

void Canvas::SetScaleFactor(float factor) {
    if (factor <= 0) {
        Log::Warning("[Canvas] scale factor must be positive");
        return;
    }
    constantScale_ = factor;
    SetDirty();
    if (isActiveAndEnabled()) ApplyScreen();
}

float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
    // With a reference of 800 x 600, a screen of 1600 x 600 gives 2 by width and 1 by height;
    // Expand takes 1, and the canvas becomes 1600 x 600 units.
    const float byWidth = static_cast<float>(Screen::width()) / referenceResolution_.x;
    const float byHeight = static_cast<float>(Screen::height()) / referenceResolution_.y;
    if (scaleMode_ == CanvasScaleMode::Expand) return std::min(byWidth, byHeight);
    // Blending in log space keeps the factor symmetric: a screen twice as wide and half as
    // high as the reference gives 1 at match 0.5.
    const float lw = std::log2(byWidth);
    const float lh = std::log2(byHeight);
    // Match 0 gives byWidth and match 1 byHeight. With factors 4 and 1 the logs are 2 and 0, so
    // match 0.5 gives 2 to the power 1, which is 2.
    return std::exp2(lw + (lh - lw) * match_);
}

// Tells whether the canvas gets its own place in the draw order. Under another enabled canvas that
// holds only with overrideSorting set; disabled canvases above are passed over.
bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return overrideSorting_;
    return true;
}

// Climbs to the top and keeps the last enabled canvas met, so the outermost one wins.
// overrideSorting plays no part: a nested canvas that sorts on its own still reports the outer
// canvas, whose dirt and screen fit it shares.
Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

Vector2 Canvas::size() const {
    bool topmost = rootCanvas() == this;
    if (topmost && isScreenSpace()) {
        // Dividing by the factor gives reference units: 1600 pixels at a factor of 2 are 800
        // units.
        float s = scaleFactor();
        return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    }
    return rectTransform()->rect().size();
}

bool Canvas::ScreenToCanvasPlane(Vector2 screen, Vector2& plane) const {
    const Canvas* root = rootCanvas();
    if (root->isScreenSpace()) {
        plane = screen;
        return true;
    }
    auto& ray = RayProvider();
    if (!ray) return false;
    Vector3 origin, dir;
    if (!ray(screen, origin, dir)) return false;
    Transform* t = root->transform();
    Vector3 normal = t->forward();
    float denom = Vector3::Dot(normal, dir);
    // A ray almost parallel to the panel has no usable crossing point, and the division below
    // would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    float dist = Vector3::Dot(t->position() - origin, normal) / denom;
    // The panel lies behind the ray's origin.
    if (dist < 0) return false;
    // In the root canvas's local space, even when asked of a nested canvas, because the widgets'
    // matrices are built up from that root.
    Vector3 local = t->InverseTransformPoint(origin + dir * dist);
    plane = {local.x, local.y};
    return true;
}

void Canvas::SetCameraPoseProvider(CameraPoseProvider provider) {
    // An empty function restores the default.
    CameraProvider() = provider ? std::move(provider) : CameraPoseProvider(MainCameraPose);
}
void Canvas::SetScreenRayProvider(ScreenRayProvider provider) {
    RayProvider() = provider ? std::move(provider) : ScreenRayProvider(MainCameraRay);
}
const Canvas::CameraPoseProvider& Canvas::cameraPoseProvider() { return CameraProvider(); }
const Canvas::ScreenRayProvider& Canvas::screenRayProvider() { return RayProvider(); }

void Canvas::OnEnable() {
    UIBehaviour::OnEnable();
    // A fresh number at each enabling puts a canvas that was switched off and on again behind the
    // others in a tie.
    enableSerial_ = ++g_enableSerial;
    ApplyScreen();
    EventSystem::For(gameObject()->world()).AddCanvas(this);
}

void Canvas::OnDisable() {
    UIBehaviour::OnDisable();
    EventSystem::For(gameObject()->world()).RemoveCanvas(this);
}

void Canvas::ApplyScreen() {
    // A nested canvas is placed by its parent's layout, so only the outermost one is fitted to the
    // screen.
    if (rootCanvas() != this) return;
    RectTransform* rt = rectTransform();
    if (renderMode_ == RenderMode::WorldSpace) {
        if (!faceCamera_) return;
        auto& pose = CameraProvider();
        Vector3 camPos;
        Quaternion camRot;
        if (!pose || !pose(camPos, camRot)) return;
        // A panel reads correctly when its forward points away from the viewer.
        Vector3 away = rt->position() - camPos;
        // With the camera at the panel's own position there is no direction to look along, so the
        // old rotation stays.
        if (away.sqrMagnitude() < 1e-8f) return;
        rt->SetRotation(Quaternion::LookRotation(away, camRot * Vector3::up()));
        return;
    }
    float s = scaleFactor();
    Vector3 scale{s, s, 1};
    Vector3 pos{Screen::width() * 0.5f, Screen::height() * 0.5f, 0};
    // Each write is made only on a difference, so calling this again on an unchanged screen leaves
    // the transform untouched. A 1920 x 1080 screen puts the position at (960, 540, 0).
    if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
    if (!(rt->position() == pos)) rt->SetPosition(pos);
    if (!(rt->rotation() == Quaternion::identity())) rt->SetRotation(Quaternion::identity());
}

}  // namespace engine

#pragma once
#include <functional>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Component;
class Graphic;
class RectTransform;

namespace uidetail {
// What the next UI pass has to redo for a topmost canvas (and the canvases nested in it).
struct CanvasDirt {
    bool walk = true;       // walk the widgets again and rebuild the draw lists
    bool layoutAll = true;  // lay out the whole canvas
    std::vector<Ref<RectTransform>> layoutRoots;  // or only these subtrees
    // Without a walk: only these graphics' commands are made again (a label's text, a colour).
    std::vector<Ref<Graphic>> graphics;
};
}  // namespace uidetail

// ScreenSpaceCamera comes last so that values already stored keep their meaning.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

// The root of a widget tree. A screen-space overlay canvas covers the screen: its rectangle is
// the screen divided by the scale factor, so widgets are laid out in reference units and drawn
// in pixels. With ScaleWithScreenSize the factor follows the screen against a reference
// resolution (matchWidthOrHeight 0 = by width, 1 = by height, between = geometric blend); with
// Expand it is the larger factor at which the whole reference rectangle still fits on the screen,
// so a wider or taller screen only adds room along its longer side; with ConstantPixelSize it is
// the set scaleFactor. A world-space canvas is a panel placed by its
// Transform, sized by its own RectTransform, optionally turned to face the camera.
//
// A screen-space camera canvas is laid out, scaled and hit exactly as an overlay (it covers the
// screen), but it is drawn by its worldCamera on a plane planeDistance in front of it, with the
// depth test: 3D objects nearer than the plane draw over it (the inventory's figure), farther ones
// under it. Without a live camera it draws as an overlay.
//
// Canvases draw and take pointer hits by sortingOrder (higher on top), then in hierarchy order
// (later siblings, and their subtrees, on top; canvases of different scenes by enable order). A
// canvas nested under another draws as part of it unless overrideSorting is set.
class Canvas : public UIBehaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // The effective factor from canvas units to screen pixels.
    float scaleFactor() const;
    // The factor used in ConstantPixelSize mode.
    void SetScaleFactor(float factor);

    // Screen-space camera canvases: the camera that draws them, and how far in front of it.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    // Overlay or camera space: laid out and hit in screen pixels.
    bool isScreenSpace() const { return renderMode_ != RenderMode::WorldSpace; }

    // World-space panels: turn towards the camera every frame before drawing.
    bool faceCamera() const { return faceCamera_; }
    void SetFaceCamera(bool value) { faceCamera_ = value; }

    // A canvas with no canvas above it, or one that sorts on its own.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The size of the canvas rectangle in canvas units.
    Vector2 size() const;
    // Screen pixels to this canvas's plane (for world canvases through the screen-ray provider).
    bool ScreenToCanvasPlane(Vector2 screen, Vector2& plane) const;

    // Where the viewer is (world panels facing it) and how a screen point becomes a ray (hits on
    // world panels): the main camera's, unless a provider is set; null goes back to the main
    // camera. With no main camera world panels neither turn nor take pointer hits.
    using CameraPoseProvider = std::function<bool(Vector3& position, Quaternion& rotation)>;
    using ScreenRayProvider = std::function<bool(Vector2 screen, Vector3& origin, Vector3& direction)>;
    static void SetCameraPoseProvider(CameraPoseProvider provider);
    static void SetScreenRayProvider(ScreenRayProvider provider);
    static const CameraPoseProvider& cameraPoseProvider();
    static const ScreenRayProvider& screenRayProvider();

    // Order of enabling, the tie-break between canvases of one sorting order in different scenes.
    unsigned long long enableSerial() const { return enableSerial_; }

    void OnEnable() override;
    void OnDisable() override;

    // Puts the canvas's own RectTransform where the screen (or the camera) says. The UI pass
    // calls it; exposed so tests and the script runner can force it.
    void ApplyScreen();

private:
    friend struct UiDirtAccess;
    uidetail::CanvasDirt dirt_;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800, 600};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
    bool faceCamera_ = false;
    Ref<Component> worldCamera_;
    float planeDistance_ = 100.0f;
    unsigned long long enableSerial_ = 0;
};

}  // namespace engine

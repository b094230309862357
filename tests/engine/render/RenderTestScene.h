#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace kvtest {

// A small scene whose pixels the rendering tests know: a green ground, a red box in the middle
// of the view, a blue box and a yellow sphere beside it, two unlit white boxes (near and far) for
// the fog, a directional light, linear fog and a blue sky.
struct RenderTestScene {
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
    engine::MeshRenderer* ground = nullptr;
    engine::MeshRenderer* redBox = nullptr;
    engine::MeshRenderer* blueBox = nullptr;
    engine::MeshRenderer* sphere = nullptr;
    engine::MeshRenderer* nearFogBox = nullptr;
    engine::MeshRenderer* farFogBox = nullptr;

    // A screen canvas (1 canvas unit = 1 pixel): a dark panel at the bottom left with a white
    // text, an orange circle beside it, and a red square under a canvas group at the top right.
    engine::Canvas* canvas = nullptr;
    engine::Image* panel = nullptr;
    engine::Text* label = nullptr;
    engine::Image* circle = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* groupSquare = nullptr;
    static constexpr engine::Rect kPanelRect{10, 10, 140, 50};
    static constexpr engine::Rect kCircleRect{170, 15, 40, 40};
    static constexpr engine::Rect kGroupRect{260, 130, 40, 30};

    static constexpr engine::Color kSky{0.20f, 0.40f, 0.90f, 1.0f};
    static constexpr engine::Color kHorizon{0.75f, 0.82f, 0.92f, 1.0f};
    static constexpr engine::Color kFog{0.55f, 0.55f, 0.60f, 1.0f};
    static constexpr float kFogStart = 5.0f;
    static constexpr float kFogEnd = 60.0f;

    // Sets RenderSettings too; call RenderSettings::Reset() afterwards.
    static RenderTestScene Build(bool withUi = true);
};

}  // namespace kvtest

/*
 * Builds the scene that the rendering tests compare pixels against, using ordinary engine objects
 * and components. Build resets the static RenderSettings and fills in sky, ambient light and fog,
 * then places the camera, sun and shapes, and adds the canvas last if asked. Two helpers keep the
 * result computable: one gives a shape a plain colour, the other places a widget by a rectangle
 * measured from its parent's bottom left corner. The struct returned holds plain pointers and owns
 * nothing, so they are good only while the objects exist.
 */
#include "RenderTestScene.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kvtest {

using namespace engine;

namespace {
// Colour is written straight to sharedMaterial, so the shapes keep different colours only as long
// as CreatePrimitive gives each its own material.
MeshRenderer* Shape(PrimitiveType type, const char* name, Vector3 position, Vector3 scale, Color color,
                    bool unlit = false) {
    GameObject* go = CreatePrimitive(type, name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    auto* r = go->GetComponent<MeshRenderer>();
    r->sharedMaterial()->SetColor(color);
    r->sharedMaterial()->SetUnlit(unlit);
    // No highlights: the tests compute the expected diffuse colour exactly.
    r->sharedMaterial()->SetFloat("_Glossiness", 0.0f);
    return r;
}

GameObject* Widget(const char* name, Transform* parent, Rect rect) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    // With anchors and pivot at the bottom left, anchored position and size delta equal the
    // rectangle itself: the panel at (10, 10), 140 by 50, covers x 10 to 150 and y 10 to 60.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({rect.x, rect.y});
    rt->SetSizeDelta({rect.width, rect.height});
    return go;
}
}  // namespace

RenderTestScene RenderTestScene::Build(bool withUi) {
    RenderTestScene s;
    RenderSettings::Reset();
    RenderSettings::SetSkyColor(kSky);
    RenderSettings::SetSkyHorizonColor(kHorizon);
    RenderSettings::SetAmbientLight({0.25f, 0.25f, 0.25f, 1.0f});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(kFog);
    RenderSettings::SetFogStartDistance(kFogStart);
    RenderSettings::SetFogEndDistance(kFogEnd);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 2, -8});
    cam->transform()->LookAt(Vector3{0, 0.5f, 0});
    s.camera = cam->AddComponent<Camera>();
    s.camera->SetFarClipPlane(200);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    s.sun = sun->AddComponent<Light>();
    s.sun->SetIntensity(1.0f);

    // The plane mesh is 10 by 10, so scale 10 makes the ground 100 by 100.
    s.ground = Shape(PrimitiveType::Plane, "Ground", {0, 0, 0}, {10, 1, 10}, {0.25f, 0.60f, 0.25f, 1});
    s.redBox = Shape(PrimitiveType::Box, "Red Box", {0, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    s.blueBox = Shape(PrimitiveType::Box, "Blue Box", {-3, 0.75f, 2}, {1.5f, 1.5f, 1.5f}, {0.1f, 0.2f, 0.9f, 1});
    s.sphere = Shape(PrimitiveType::Sphere, "Sphere", {3, 0.75f, 1}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.85f, 0.1f, 1});
    s.nearFogBox = Shape(PrimitiveType::Box, "Near Fog Box", {-1.6f, 1.8f, -2}, {0.6f, 0.6f, 0.6f},
                         Color::white(), true);
    // White and unlit, so the drawn colour depends on the fog alone. The centre is about 44 from
    // the camera, where linear fog from 5 to 60 leaves (60 - 44) / 55, about 0.29, of the white.
    s.farFogBox = Shape(PrimitiveType::Box, "Far Fog Box", {9, 6, 35}, {4, 4, 4}, Color::white(), true);
    // Without the UI, canvas and the other widget pointers stay null.
    if (!withUi) return s;

    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<RectTransform>();
    s.canvas = canvasObj->AddComponent<Canvas>();

    GameObject* panel = Widget("Panel", canvasObj->transform(), kPanelRect);
    s.panel = panel->AddComponent<Image>();
    s.panel->SetColor({0.10f, 0.12f, 0.30f, 1});
    // The rectangle is relative to the panel, so it starts at 0 and not at the panel's own offset.
    GameObject* label = Widget("Label", panel->transform(), {0, 0, kPanelRect.width, kPanelRect.height});
    s.label = label->AddComponent<Text>();
    s.label->SetText("Kelvaro");
    s.label->SetFontSize(24);
    s.label->SetAlignment(TextAnchor::MiddleCenter);
    s.label->SetColor(Color::white());

    GameObject* circle = Widget("Circle", canvasObj->transform(), kCircleRect);
    s.circle = circle->AddComponent<Image>();
    s.circle->SetSprite("circle");
    s.circle->SetColor({1.0f, 0.55f, 0.0f, 1});

    GameObject* group = Widget("Group", canvasObj->transform(), kGroupRect);
    s.group = group->AddComponent<CanvasGroup>();
    s.groupSquare = group->AddComponent<Image>();
    s.groupSquare->SetColor(Color::red());
    return s;
}

}  // namespace kvtest

#include "RenderTestScene.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

namespace kvtest {

using namespace engine;

namespace {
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
}  // namespace

RenderTestScene RenderTestScene::Build() {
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

    s.ground = Shape(PrimitiveType::Plane, "Ground", {0, 0, 0}, {10, 1, 10}, {0.25f, 0.60f, 0.25f, 1});
    s.redBox = Shape(PrimitiveType::Box, "Red Box", {0, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    s.blueBox = Shape(PrimitiveType::Box, "Blue Box", {-3, 0.75f, 2}, {1.5f, 1.5f, 1.5f}, {0.1f, 0.2f, 0.9f, 1});
    s.sphere = Shape(PrimitiveType::Sphere, "Sphere", {3, 0.75f, 1}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.85f, 0.1f, 1});
    s.nearFogBox = Shape(PrimitiveType::Box, "Near Fog Box", {-1.6f, 1.8f, -2}, {0.6f, 0.6f, 0.6f},
                         Color::white(), true);
    s.farFogBox = Shape(PrimitiveType::Box, "Far Fog Box", {9, 6, 35}, {4, 4, 4}, Color::white(), true);
    return s;
}

}  // namespace kvtest

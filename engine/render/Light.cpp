/*
 * Keeps each enabled light registered with its world's RenderScene, and lets animation clips read
 * and write the intensity through the first component of an animated value.
 */
#include "engine/render/Light.h"

#include "engine/anim/AnimatedPropertyTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

namespace {
// Clips fade lights (a fire's flicker, a lamp switched on).
[[maybe_unused]] const bool kIntensityAnimated = AnimatedPropertyTable::Register(
    AnimatedProperty::LightIntensity,
    {[](GameObject& go) -> Component* { return go.GetComponent<Light>(); },
     [](Component& c, const AnimationBinding&) { return AnimationValue{{static_cast<Light&>(c).intensity(), 0, 0, 0}}; },
     [](Component& c, const AnimationBinding&, const AnimationValue& v) { static_cast<Light&>(c).SetIntensity(v.v[0]); }});
}  // namespace

void Light::OnEnable() { RenderScene::For(gameObject()->world()).AddLight(this); }

void Light::OnDisable() {
    // Find may give null, unlike the For used on enabling, and then there is no scene to leave.
    if (RenderScene* s = RenderScene::Find(gameObject()->world())) s->RemoveLight(this);
}

}  // namespace engine

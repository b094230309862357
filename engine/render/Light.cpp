#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void Light::OnEnable() { RenderScene::For(gameObject()->world()).AddLight(this); }

void Light::OnDisable() {
    if (RenderScene* s = RenderScene::Find(gameObject()->world())) s->RemoveLight(this);
}

}  // namespace engine

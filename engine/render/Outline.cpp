/*
 * Adds an outline to its world's RenderScene on enable and removes it on disable if a scene is
 * found.
 */
#include "engine/render/Outline.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void Outline::OnEnable() { RenderScene::For(gameObject()->world()).AddOutline(this); }

void Outline::OnDisable() {
    if (RenderScene* s = RenderScene::Find(gameObject()->world())) s->RemoveOutline(this);
}

}  // namespace engine

#pragma once

namespace engine {

// Scene-file prefabs of the render layer: "Camera", "Light", "Primitive", "Terrain" and
// "RenderSettings" (see docs/content.md for their values).
void RegisterRenderPrefabs();

}  // namespace engine

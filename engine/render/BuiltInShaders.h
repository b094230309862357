#pragma once

namespace engine {

// The renderer's own named shaders, registered the first time any shader is looked up: the
// copy, the camera effects, the screen filters and the sky.
void RegisterEffectShaders();
void RegisterFilterShaders();

}  // namespace engine

#pragma once

namespace engine {

// The scene-file prefab "Model": an object whose children come from content/models/<model>.json
// (an "objects" list in the scene-file format, built under it) and, with a "controller" value,
// an Animator running that controller (see docs/content.md).
void RegisterAnimationPrefabs();

}  // namespace engine

#pragma once

namespace engine {

// Scene-file prefab of the audio layer: "AudioSource", an object with one AudioSource (see
// docs/content.md for its values).
void RegisterAudioPrefabs();

}  // namespace engine

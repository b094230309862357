#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Texture;
}

// Animates a water surface by stepping through its frames: "Increment" runs every 1/fps seconds
// from the start and wraps the frame; every frame the renderer's own material shows the current
// texture and, with normal maps on, the matching normal map.
//
// A frame rate at or below 0 is taken as 1 (logged), and a normal-map list shorter than the
// textures leaves the normal map as it was past its end while the textures go on (logged once).
class WaterAnim2 : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Texture>> Textures;
    std::vector<std::shared_ptr<engine::Texture>> NormalTextures;
    bool NormalMapOn = false;
    int fps = 8;
    int counter = 0;

    void Start() override;
    void Update() override;
    void Increment();

private:
    bool _warnedShortNormals = false;
};

/*
 * A repeating call advances the frame counter at the animation's rate, while Update applies
 * whichever frame the counter holds to the renderer's material.
 */
#include "game/world/WaterAnim2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void WaterAnim2::Start() {
    // Zero would divide by zero below, and a negative rate would give a negative interval.
    if (fps <= 0) {
        engine::Log::Warning("[WaterAnim2] " + gameObject()->name + ": fps " + std::to_string(fps) +
                             " is taken as 1 frame a second");
        fps = 1;
    }
    // The rate is read once, here: 8 gives a step every 0.125 s, and later changes to fps have no
    // effect.
    InvokeRepeating("Increment", 0.0f, 1.0f / static_cast<float>(fps), [this] { Increment(); });
}

void WaterAnim2::Increment() {
    ++counter;
    // With 4 textures, 3 steps to 4 and wraps to 0; an empty list also stays at 0.
    if (counter >= static_cast<int>(Textures.size())) counter = 0;
}

void WaterAnim2::Update() {
    auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    if (!renderer || Textures.empty()) return;
    const auto frame = static_cast<size_t>(counter);
    std::shared_ptr<engine::Material> m = renderer->material();
    // The counter is public, so its range is checked; a negative one becomes a huge index and
    // fails the test.
    if (frame < Textures.size()) m->SetMainTexture(Textures[frame]);
    if (!NormalMapOn) return;
    if (frame < NormalTextures.size()) {
        m->SetNormalMap(NormalTextures[frame]);
    } else if (!_warnedShortNormals) {
        _warnedShortNormals = true;
        engine::Log::Warning("[WaterAnim2] " + gameObject()->name + ": " + std::to_string(NormalTextures.size()) +
                             " normal maps for " + std::to_string(Textures.size()) +
                             " textures; the normal map stays on the last one it had");
    }
}

/*
 * Keeps the engine effect on the same object in step with this component's enabled state and
 * bloom. A mini game changes only the effect, never the stored value, so leaving it can restore
 * that value.
 */
#include "game/ui/PostProcessor.h"

#include "engine/core/GameObject.h"
#include "engine/render/PostProcessing.h"

void PostProcessor::Awake() {
    // An effect already on the object is reused instead of adding a second.
    auto* effect = gameObject()->GetComponent<engine::PostProcessing>();
    if (!effect) effect = gameObject()->AddComponent<engine::PostProcessing>();
    _effect = effect;
    _effect->SetBloomIntensity(_bloomIntensity);
}

void PostProcessor::OnEnable() {
    if (auto* effect = _effect.Get()) effect->SetEnabled(true);
}

void PostProcessor::OnDisable() {
    if (auto* effect = _effect.Get()) effect->SetEnabled(false);
}

void PostProcessor::SetBloomIntensity(float v) {
    _bloomIntensity = v < 0 ? 0 : v;
    if (auto* effect = _effect.Get()) effect->SetBloomIntensity(_bloomIntensity);
}

void PostProcessor::OnEnterMiniGame() {
    if (auto* effect = _effect.Get()) effect->SetBloomIntensity(MiniGameBloom);
}

void PostProcessor::OnExitMiniGame() {
    if (auto* effect = _effect.Get()) effect->SetBloomIntensity(_bloomIntensity);
}

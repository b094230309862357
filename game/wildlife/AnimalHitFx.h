#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"

// A burst played where a blow landed on an animal. A hit without a point (a bleeding tick) plays
// it where the template put it, so a burst never stays at the spot of an earlier blow.
class AnimalHitFx {
public:
    void Set(engine::ParticleSystem* fx);
    engine::ParticleSystem* Get() const { return _fx.Get(); }
    // No effect set: nothing (every template may leave one out).
    void PlayAt(engine::Vector3 hitPosition) const;

private:
    engine::Ref<engine::ParticleSystem> _fx;
    engine::Vector3 _restLocalPosition;
};

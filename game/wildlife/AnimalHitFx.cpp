/*
 * Remembers the effect's local position when it is set, and before each replay moves the effect to
 * the hit point or back to that position.
 */
#include "game/wildlife/AnimalHitFx.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void AnimalHitFx::Set(engine::ParticleSystem* fx) {
    _fx = fx;
    if (fx) _restLocalPosition = fx->transform()->localPosition();
}

void AnimalHitFx::PlayAt(engine::Vector3 hitPosition) const {
    engine::ParticleSystem* fx = _fx.Get();
    if (!fx) return;
    // The zero vector means "no point".
    if (hitPosition.sqrMagnitude() > 0.0f)
        fx->transform()->SetPosition(hitPosition);
    else
        fx->transform()->SetLocalPosition(_restLocalPosition);
    // From the start, so quick blows each show their own burst.
    fx->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    fx->Play();
}

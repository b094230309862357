#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Hittable;

// The player's tool-hit handler: swings at the breakable object in view. So far it only keeps
// the target vision offers it while an instrument is in hand; the swings come with the survival
// world.
class BreakHandler : public engine::Behaviour {
public:
    // After every swing that reached a breakable object.
    static inline engine::Event<Hittable*> OnBreak;

    // An instrument, or the knife, is in the player's hands.
    virtual bool HasInstrumentInHand() const;
    // False without an instrument in hand; otherwise the target is remembered and the handler is
    // ready to hit it.
    virtual bool TryGetReadyToBreak(Hittable* hittable);
    Hittable* Target() const;
    bool IsReadyToHit() const { return Target() != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLostHittable();

    engine::Ref<Hittable> _target;
};

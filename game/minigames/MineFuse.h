#pragma once
#include "engine/core/Event.h"
#include "game/shell/Hittable.h"

// A live fuse in the mine, destroyed by a firearm's shot. So far only its state and its report,
// which the story counts.
class MineFuse : public Hittable {
public:
    static inline engine::Event<MineFuse*> OnDestroyed;

    bool IsDestroyed() const { return _isDestroyed; }
    bool IsAlive() const override { return !_isDestroyed; }
    // The state as a load restores it, without a report.
    void SetDestroyedState(bool destroyed) { _isDestroyed = destroyed; }

private:
    bool _isDestroyed = false;
};

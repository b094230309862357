#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

struct ConstructionObjectConfig;

// The construction mode: while it is open the game clock runs at the mode's own speed factor.
class ConstructionHandler : public engine::Behaviour {
public:
    static inline engine::Event<> OnEnterConstructionMode;
    static inline engine::Event<> OnExitConstructionMode;
    // A piece stands built, with its recipe.
    static inline engine::Event<const ConstructionObjectConfig&> OnConstructionStand;

    void EnterConstructionMode();
    void ExitConstructionMode();
    bool IsConstructionModeActive() const { return _isActive; }

    // The speed factor of the clock while the mode is open (a setting of the mode).
    float TimeCoef() const { return _timeCoef; }
    void SetTimeCoef(float coef) { _timeCoef = coef; }

private:
    float _timeCoef = 1.0f;
    bool _isActive = false;
};

#pragma once
#include "engine/core/Event.h"
#include "game/player/Effect.h"

// Running: lowers the stamina ceiling by the factor, or with _isRunDisable takes running away.
class RunChanger final : public Effect {
public:
    // The change of the stamina factor (the factor on apply, its opposite on revert).
    static inline engine::Event<float> OnChangeStaminaCoefficient;
    // False while running is taken away.
    static inline engine::Event<bool> OnChangeStaminaStatus;

    float _staminaKoefficient = 0.0f;
    bool _isRunDisable = false;
    void Apply() const override;
    void Revert() const override;
    template <class A>
    void Serialize(A& a) {
        a("_staminaKoefficient", _staminaKoefficient);
        a("_isRunDisable", _isRunDisable);
    }
};

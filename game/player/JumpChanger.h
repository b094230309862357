#pragma once
#include "engine/core/Event.h"
#include "game/player/Effect.h"

// Jumping: takes it away (or, with _isJumpDisable false, gives it) while its entry holds.
class JumpChanger final : public Effect {
public:
    static inline engine::Event<> OnEnableJump;
    static inline engine::Event<> OnDisableJump;

    bool _isJumpDisable = true;
    void Apply() const override;
    void Revert() const override;
    template <class A>
    void Serialize(A& a) {
        a("_isJumpDisable", _isJumpDisable);
    }
};

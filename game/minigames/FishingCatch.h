#pragma once
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/inventory/FishCollectable.h"
#include "game/minigames/FishingState.h"

// The landing: the reeled fish flies in an arc from the hole onto a drop point on the ice, becomes
// an ordinary pick-up there, and the visit ends a moment later.
class FishingCatchState : public IFishingState {
public:
    static constexpr float DefaultFlightDuration = 0.6f;
    static constexpr float DefaultFlightArcHeight = 0.35f;
    static constexpr float DefaultFinishDelay = 0.1f;

    static inline engine::Event<> OnEnterCatchState;
    static inline engine::Event<> OnExitCatchState;
    // The fish has landed and can be picked up.
    static inline engine::Event<FishCollectable*> OnFishLaunchedToIce;

    FishingCatchState(engine::Behaviour* runner, std::shared_ptr<FishingCatchContext> context,
                      std::function<engine::Transform*()> dropPoint, std::function<void()> onFinished,
                      float flightDuration = DefaultFlightDuration, float flightArcHeight = DefaultFlightArcHeight,
                      float finishDelay = DefaultFinishDelay);

    bool CanExitEarly() const override { return false; }
    void Enter() override;
    void Exit() override;
    void Tick() override {}

    engine::Routine CatchRoutine();
    // The fish's own component and every collider on it and its children, inactive ones included.
    static void SetFishCollectableState(FishCollectable* fish, bool isEnabled);

    bool IsFlying() const { return _routine.IsRunning(); }

private:
    void Finish();

    engine::Ref<engine::Behaviour> _runner;
    std::shared_ptr<FishingCatchContext> _context;
    std::function<engine::Transform*()> _dropPoint;
    std::function<void()> _onFinished;
    float _flightDuration, _flightArcHeight, _finishDelay;
    engine::RoutineHandle _routine;
    bool _isEntered = false;
};

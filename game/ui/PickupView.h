#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {
class Image;
}

// The circle that fills around the cursor while an automatic pick-up runs.
class PickupView : public engine::Behaviour {
public:
    void SetFiller(engine::Image* filler);
    float FillAmount() const;

    void OnStartPickup(float seconds);
    void OnStopPickup();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The event list, subscribed from OnEnable (true) and dropped from OnDisable (false).
    void BindEvents(bool on);
    void StopFill();

    engine::Ref<engine::Image> _filler;
    engine::RoutineHandle _fill;
};

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

// Turns the driving camera round the machine from a drag. In this form it keeps what it is told
// (its input switch and the latest look input) and turns nothing.
class VehicleOrbitCameraController : public engine::Behaviour {
public:
    void SetInputEnabled(bool enabled) { _isInputEnabled = enabled; }
    bool IsInputEnabled() const { return _isInputEnabled; }
    void ClearInput() { _lookInput = {}; }
    void SetLookInput(engine::Vector2 input) { _lookInput = input; }
    engine::Vector2 LookInput() const { return _lookInput; }
    void ResetToDefaultPose(bool immediate) { (void)immediate; }

private:
    bool _isInputEnabled = false;
    engine::Vector2 _lookInput{};
};

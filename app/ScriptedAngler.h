#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class FishingMiniGame;

// The script's hand at an open fishing visit ("fish SECONDS"): it plays as a player does, by the
// finger alone and by what the screen shows. In a chase it drags the rod so that the line pulls
// the float onto the fish's shadow and keeps it there; on the reel it waits out the hook's jerk,
// then presses the tension bar while the marker sits low and lets go while it sits high. It leaves
// when the visit ends or its time is up.
class ScriptedAngler : public engine::Behaviour {
public:
    void Begin(FishingMiniGame* visit, float seconds);
    void OnDestroy() override;

private:
    // Before the frame's input is dispatched, as the script's own pointer commands are: a press
    // made in Update would be cleared before the next dispatch saw it.
    void BeforeInput();
    void Lift();
    void Steer();
    void WorkTheBar();

    engine::Ref<FishingMiniGame> _visit;
    float _secondsLeft = 0.0f;
    // The one finger: on the drag area, on the tension bar, or up.
    enum class Finger { Up, Dragging, OnBar };
    Finger _finger = Finger::Up;
    engine::Vector2 _at{};
    float _barSeconds = 0.0f;
    int _system = -1;
};

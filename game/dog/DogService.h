#pragma once
#include "engine/core/Event.h"
#include "game/dog/DogState.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

// The dog companion's service, for the whole run: its state and the events the rest of the game
// hears about it. No scene places it yet and nothing raises the events, so there is no tamed dog.
class DogService : public SingletonBehaviourDontDestroy<DogService> {
public:
    // On every change of the state, and again on every load.
    static inline engine::Event<DogState> OnDogStateChanged;
    static inline engine::Event<> OnDogTamed;
    // A feeding of the tamed dog completed.
    static inline engine::Event<> OnDogFed;

    DogState State() const { return _state; }
    // The service runs and the dog keeps to the player: following, waiting or worn out.
    bool IsTamed() const {
        return enabled() &&
               (_state == DogState::Following || _state == DogState::Waiting || _state == DogState::Exhausted);
    }

private:
    DogState _state = DogState::Inactive;
};

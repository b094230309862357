/*
 * Keeps one completed flag and passes it to ApplyCompletedState when it is loaded, completed or
 * started, setting the flag before the object is shown.
 */
#include "game/player/InteractionStateObject.h"

#include "engine/core/GameObject.h"

std::string InteractionStateObject::SaveID() const {
    if (!_saveID.empty()) return _saveID;
    return gameObject() ? gameObject()->name : std::string();
}

void InteractionStateObject::LoadState(const InteractionObjectStateData* data) {
    _isCompleted = data && data->IsCompleted;
    ApplyCompletedState(_isCompleted);
}

void InteractionStateObject::CompleteState() {
    _isCompleted = true;
    ApplyCompletedState(true);
}

// Shows the flag without resetting it, so a load that came before Start is kept.
void InteractionStateObject::Start() { ApplyCompletedState(_isCompleted); }

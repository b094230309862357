#pragma once
#include <string>

#include "game/player/InteractionObjectStateData.h"
#include "game/shell/Interactable.h"

// A world object the player changes once and for all (a tank filled, after which other objects
// appear). It holds its completed flag under a save identifier that stays the same from one run to
// the next; the scene's InteractionObjectsHandler saves and restores the flag.
class InteractionStateObject : public Interactable {
public:
    // The identifier set in the scene, or the object's name when none was set.
    std::string SaveID() const;
    bool IsCompleted() const { return _isCompleted; }

    InteractionObjectStateData GetSaveData() const { return {SaveID(), _isCompleted}; }
    // The saved flag, or not completed when the scene has no entry for the object.
    void LoadState(const InteractionObjectStateData* data);
    void CompleteState();

    // Scene set-up.
    void SetSaveID(std::string id) { _saveID = std::move(id); }

    // Shows the flag as it stands (not completed until a load says otherwise). An object that
    // overrides it calls it from its own.
    void Start() override;

protected:
    InteractionStateObject() = default;

    // Shows the object as completed or not.
    virtual void ApplyCompletedState(bool isCompleted) = 0;

    std::string _saveID;
    bool _isCompleted = false;
};

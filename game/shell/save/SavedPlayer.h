#pragma once
#include <optional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

// What the save system needs of the running player: its pose and health for a save, and its
// placement after a load. The player implements it and names itself through SetLookup, so the
// save system includes none of the player's headers.
class SavedPlayer {
public:
    // The running player, or nullptr when there is none (or the program holds no player at all).
    static SavedPlayer* Current() { return _lookup ? _lookup() : nullptr; }
    // Set once by the player's own code, when it is part of the program.
    static void SetLookup(SavedPlayer* (*lookup)()) { _lookup = lookup; }

    // Its object was destroyed with its scene but the registration is not yet forgotten.
    virtual bool IsGone() const = 0;
    // Where the player's root stands and how its character faces.
    virtual engine::Vector3 SavedPosition() const = 0;
    virtual engine::Quaternion SavedRotation() const = 0;
    // The player's health, or nothing while it has no health component.
    virtual std::optional<float> SavedHealth() const = 0;

    // Whether a saved position is on the ground, where the player may stand.
    virtual bool CanStandAt(engine::Vector3 position) const = 0;
    // The scene's start point (always safe ground), facing its way when withRotation.
    virtual void ReturnToStartPoint(bool withRotation) = 0;
    // The root at position; the character turned to rotation where one is given.
    virtual void PlaceAt(engine::Vector3 position, std::optional<engine::Quaternion> rotation) = 0;

protected:
    SavedPlayer() = default;
    SavedPlayer(const SavedPlayer&) = default;
    SavedPlayer& operator=(const SavedPlayer&) = default;
    ~SavedPlayer() = default;

private:
    static inline SavedPlayer* (*_lookup)() = nullptr;
};

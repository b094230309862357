#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"

enum class MiniGameTypes {
    Battery = 0,
    Cabel = 1,
    Lockpick = 2,
    Safe = 3,
    Fishing = 4,
};
ENGINE_ENUM_NAMES(MiniGameTypes, Battery, Cabel, Lockpick, Safe, Fishing)

// A mini game in the world (battery, cable, lock, safe, fishing hole) that the interaction button
// enters. The base refuses every entry; each game says when it is ready.
class MiniGame : public engine::Behaviour {
public:
    static inline engine::Event<MiniGameTypes> OnStartMiniGame;
    static inline engine::Event<MiniGameTypes> OnFinishMiniGame;

    MiniGameTypes Type() const { return _type; }
    // Starts the game when it can be played now.
    virtual bool TryToEnterMiniGame() { return false; }
    // The story's quest for this game has started: the game may be entered from now on.
    virtual void EnableMiniGame() {}
    // The story is past this game's quest: it counts as solved and cannot be entered again.
    virtual void LoadOpenState() {}
    // The localisation key of the thought shown when the game refuses the player.
    const std::string& ThoughtNotReady_Code() const { return _thoughtNotReadyCode; }

    void SetType(MiniGameTypes type) { _type = type; }
    void SetThoughtNotReadyCode(std::string key) { _thoughtNotReadyCode = std::move(key); }

private:
    MiniGameTypes _type = MiniGameTypes::Battery;
    std::string _thoughtNotReadyCode;
};

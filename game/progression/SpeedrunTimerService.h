#pragma once
#include <cstdint>
#include <string>

#include "game/shell/SingletonBehaviourDontDestroy.h"

// A finished speedrun: its time and the code that proves it.
struct SpeedrunResult {
    std::int64_t FinalMilliseconds = 0;
    std::string RunCode;
};

// A run's time as players compare them: "M:SS.mmm", with the hours in front from the first hour.
struct SpeedrunTimeFormatter {
    static std::string Format(std::int64_t milliseconds);
};

// Times the story in speedrun mode and issues the run code. Lives on the persistent "Systems"
// object that start-up creates.
class SpeedrunTimerService : public SingletonBehaviourDontDestroy<SpeedrunTimerService> {
public:
    // The finished run of the active slot; none until the story's timer has stopped.
    virtual bool TryGetCompletedResult(SpeedrunResult&) const { return false; }
};

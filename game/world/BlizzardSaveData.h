#pragma once

// The slot's blizzard, in game minutes since the slot's start. The scene's controller edits this
// very record.
class BlizzardSaveData {
public:
    bool IsActive = false;
    // Written and read by the blizzard hint window.
    bool IsTutorialShown = false;
    // The start probability per game minute, 0..1, growing while calm.
    float AccumulatedChance = 0.0f;
    int StartMinute = 0;
    int EndMinute = 0;
    // No new blizzard before this minute.
    int CooldownEndMinute = 0;

    template <class A>
    void Serialize(A& a) {
        a("IsActive", IsActive);
        a("IsTutorialShown", IsTutorialShown);
        a("AccumulatedChance", AccumulatedChance);
        a("StartMinute", StartMinute);
        a("EndMinute", EndMinute);
        a("CooldownEndMinute", CooldownEndMinute);
    }
};

#pragma once
#include <limits>

// The slot's player level: the levels gained, the experience held toward the next one and what
// that one needs. The player sees Level + 1.
class PlayerLevelData {
public:
    // What the first level needs; also what a saved target of 0 or less is read as, since the
    // level bar divides by it.
    static constexpr int FirstTargetExp = 479;

    int Level = 0;
    // May exceed TargetExp while a level-up waits to be claimed.
    int CurrentExp = 0;
    // Gained since the slot was last loaded; zeroed on every load.
    int TotalExpPerSession = 0;
    int TargetExp = FirstTargetExp;

    // A claimed level-up: one level more, the next target from the curve (times `speedCoef`), and
    // the excess over the old target carried over, at most half of the new target.
    void OnLevelUp(float speedCoef);

    // The curve's base for level `level`, before the speed factor: trunc(e^(level x 0.014878717) x
    // 479) in single precision. Its products are never fused, so the tabled values are the same on
    // every compiler and machine (the build turns contraction off everywhere).
    static int BaseTargetExp(int level);
    // The target after reaching `level`: trunc(BaseTargetExp(level) x speedCoef).
    static int TargetExpForLevel(int level, float speedCoef);

    template <class A>
    void Serialize(A& a) {
        constexpr int kMax = std::numeric_limits<int>::max();
        a("Level", Level);
        a("CurrentExp", CurrentExp);
        a("TotalExpPerSession", TotalExpPerSession);
        a("TargetExp", TargetExp);
        a.CheckRange("Level", Level, 0, kMax, 0);
        a.CheckRange("CurrentExp", CurrentExp, 0, kMax, 0);
        a.CheckRange("TotalExpPerSession", TotalExpPerSession, 0, kMax, 0);
        a.CheckRange("TargetExp", TargetExp, 1, kMax, FirstTargetExp);
    }
};

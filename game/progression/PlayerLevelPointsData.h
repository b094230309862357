#pragma once
#include <limits>

// The slot's skill points: one per claimed level, those bought, and those spent on skills.
class PlayerLevelPointsData {
public:
    int LevelPoints = 0;
    int ExtraPoints = 0;
    int UsedPoints = 0;

    // The free points. In 64 bits and held to the int range: the three come from the file.
    int TotalPoints() const {
        const long long total = static_cast<long long>(LevelPoints) + ExtraPoints - UsedPoints;
        if (total > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (total < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(total);
    }

    // The skills' reset: every spent point back, one level point per level the player holds
    // (the running PlayerLevelSystem's Level, 0 without one); bought points stay.
    void ResetPoints();
    void ResetPoints(int level) {
        UsedPoints = 0;
        LevelPoints = level;
    }

    template <class A>
    void Serialize(A& a) {
        constexpr int kMax = std::numeric_limits<int>::max();
        a("LevelPoints", LevelPoints);
        a("ExtraPoints", ExtraPoints);
        a("UsedPoints", UsedPoints);
        a.CheckRange("LevelPoints", LevelPoints, 0, kMax, 0);
        a.CheckRange("ExtraPoints", ExtraPoints, 0, kMax, 0);
        a.CheckRange("UsedPoints", UsedPoints, 0, kMax, 0);
    }
};

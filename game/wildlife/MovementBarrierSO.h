#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/storage/EnumTraits.h"
#include "game/shell/difficulty/Difficulties.h"

enum class AIMovementBarrierTypes {
    Torch = 0,
    Bonfire = 1,
};
ENGINE_ENUM_NAMES(AIMovementBarrierTypes, Torch, Bonfire)

// The radii of a barrier on one difficulty, in metres: while the fire burns (active) and while it
// does not.
struct AIMovementBarrierDifficultyData {
    Difficulties Difficulty = Difficulties::Normal;
    float ActiveRadius = 0.0f;
    float InactiveRadius = 0.0f;

    template <class A>
    void Serialize(A& a) {
        a("Difficulty", Difficulty);
        a("ActiveRadius", ActiveRadius);
        a("InactiveRadius", InactiveRadius);
    }
};

// A barrier's radii per difficulty (content/settings/<name>.json).
class MovementBarrierSO {
public:
    AIMovementBarrierTypes Type = AIMovementBarrierTypes::Torch;
    std::vector<AIMovementBarrierDifficultyData> Data;
    // Seconds over which a bonfire's navmesh obstacle grows or shrinks to the new radius.
    float ChangeRadiusDuration = 3.0f;

    // The row of the difficulty, else the first row; 0 for a table without rows (logged when
    // the asset is read).
    float GetActiveRadius(Difficulties difficulty) const;
    float GetInactiveRadius(Difficulties difficulty) const;

    // The asset by name, read once; a missing file or one without rows is logged naming it, and
    // such a barrier keeps no animal away.
    static std::shared_ptr<const MovementBarrierSO> Load(std::string_view name);

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("Data", Data);
        a("ChangeRadiusDuration", ChangeRadiusDuration);
    }
};

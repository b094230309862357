#include "game/wildlife/AIPerception.h"

#include "game/progression/SkillSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/BlizzardController.h"

float AnimalPerceptionDistanceMultiplier() {
    BlizzardController* blizzard = BlizzardController::Instance();
    return blizzard && !blizzard->IsDestroyed() && blizzard->IsActive() ? 0.5f : 1.0f;
}

// The skill system's visibility already holds the crouch factor: applying it here again made a
// crouching player count twice (0.49).
float PlayerVisibilityCoef() {
    const SkillSystem* skills = SkillSystem::Instance();
    return skills && !skills->IsDestroyed() ? skills->VisibilityCoef() : 1.0f;
}

float DifficultyVisionCoef() {
    const SaveSystem* saves = SaveSystem::Instance();
    const DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    return difficulty ? difficulty->VisionCoef : 1.0f;
}

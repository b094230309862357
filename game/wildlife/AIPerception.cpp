#include "game/wildlife/AIPerception.h"

#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/BlizzardController.h"

namespace {

// A crouching player is harder to make out: seven tenths of the senses' reach and of the view
// cone.
constexpr float kCrouchCoef = 0.7f;

}  // namespace

float AnimalPerceptionDistanceMultiplier() {
    BlizzardController* blizzard = BlizzardController::Instance();
    return blizzard && !blizzard->IsDestroyed() && blizzard->IsActive() ? 0.5f : 1.0f;
}

float PlayerVisibilityCoef() {
    const SkillSystem* skills = SkillSystem::Instance();
    float coef = skills && !skills->IsDestroyed() ? skills->StealthCoef() : 1.0f;
    const PlayerManager* player = PlayerManager::Instance();
    const MobileController* controller = player && !player->IsDestroyed() ? player->Controller() : nullptr;
    if (controller && controller->IsCrouched()) coef *= kCrouchCoef;
    return coef;
}

float DifficultyVisionCoef() {
    const SaveSystem* saves = SaveSystem::Instance();
    const DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    return difficulty ? difficulty->VisionCoef : 1.0f;
}

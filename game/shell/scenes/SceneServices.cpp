/*
 * Drops the registered instances of services that belong to one scene, so that the next scene
 * starts without them. Starting a new save does the same and also empties the skills.
 */
#include "game/shell/scenes/SceneServices.h"

#include "game/inventory/ItemsList.h"
#include "game/player/CollisionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/SkillSystem.h"
#include "game/progression/TaskSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/services/QualitySystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/CombatActorRegistry.h"
#include "game/wildlife/RetreatPointsHolder.h"
#include "game/world/BlizzardController.h"

void ForgetSceneServices() {
    GameController::ClearInstance();
    PlayerManager::ClearInstance();
    CollisionHandler::ClearInstance();
    ItemsList::ClearInstance();
    CombatActorRegistry::ClearInstance();
    TaskSystem::ClearInstance();
    QuestSystem::ClearInstance();
    RetreatPointsHolder::ClearInstance();
    QualitySystem::ClearInstance();
    TimeSystem::ClearInstance();
    BlizzardController::ClearInstance();
}

void ForgetServicesForNewSave() {
    ForgetSceneServices();
    // The skill system keeps its instance and loses just its contents; when none exists yet there
    // is nothing to clear.
    if (SkillSystem* skills = SkillSystem::Instance()) skills->Clear();
}

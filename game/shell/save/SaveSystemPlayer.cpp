#include "game/shell/save/SaveSystem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/EnumTraits.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/shell/save/SaveMigration.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/scenes/GameController.h"

// The player in the slot: the pose and health a gameplay save takes from the running player, and
// the placement a load gives it (at the spawn point of a scene move, or where it was saved). The
// one part of the save system that knows the player.

namespace {

// Until the player has a character movement component of its own, the character is the object of
// its movement controller (the player's root when none is wired).
engine::Transform* CharacterTransform(PlayerManager& player) {
    if (MobileController* controller = player.Controller()) return controller->transform();
    return player.transform();
}

}  // namespace

bool SaveSystem::HasPlayer() const { return PlayerManager::Instance() != nullptr; }

void SaveSystem::CapturePlayerState(SaveSlotData& slot) const {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) return;
    engine::Transform* character = CharacterTransform(*player);
    const engine::Vector3 position = player->transform()->position();
    const engine::Quaternion rotation = character->rotation();
    // JSON has no NaN: a broken pose would be written as null and come back as the origin.
    if (engine::Finite(position) && engine::Finite(rotation)) {
        slot.Location->Position.Position = position;
        slot.Location->Position.CharacterRotation = rotation;
    } else {
        engine::Log::Warning("[SaveSystem] the player's pose is not finite; the last saved pose is kept");
    }
    if (HealthController* health = player->Health()) {
        const float value = health->CurrentValue();
        if (std::isfinite(value))
            slot.Health->SetHealth(value);
        else
            engine::Log::Warning("[SaveSystem] the player's health is not finite; the last saved health is kept");
    }
}

void SaveSystem::SaveOnLeavingTheGame() {
    if (Instance() != this || ShouldRejectWrite("SaveOnLeavingTheGame")) return;
    // A location is running: its controller and player are alive and it is the active scene.
    GameController* controller = GameController::Instance();
    PlayerManager* player = PlayerManager::Instance();
    if (!controller || controller->IsDestroyed() || !player || player->IsDestroyed()) return;
    const auto scene = engine::EnumFromName<SceneNames>(engine::SceneManager::GetActiveScene().name);
    if (!scene || !IsGameplayScene(*scene)) return;
    SaveFromPause();
}

void SaveSystem::SetPlayerPosition() {
    SaveSlotData* slot = SaveSlot();
    if (!slot) return;
    PlayerLocationData& location = *slot->Location;
    PlayerManager* player = PlayerManager::Instance();
    if (!player) {
        engine::Log::Warning("[SaveSystem] no PlayerManager in the scene; the player is not placed");
        location.IsTransite = false;
        return;
    }
    engine::Transform* character = CharacterTransform(*player);

    if (_placeAtStartPoint) {
        _placeAtStartPoint = false;
        if (MobileController* mobile = player->Controller()) mobile->ReturnToStartPoint(true);
    } else if (location.IsTransite) {
        GameController* controller = GameController::Instance();
        engine::Transform* point = controller ? controller->GetSpawnPoint(location.PreviousScene) : nullptr;
        if (!point) {
            if (MobileController* mobile = player->Controller()) mobile->ReturnToStartPoint();
        } else {
            player->transform()->SetPosition(point->position());
            character->SetRotation(point->rotation());
        }
    } else {
        const PlayerTransfromData& saved = location.Position;
        // A zero position (a new game) leaves the player where the scene put it.
        const bool zero = engine::Finite(saved.Position) && saved.Position.sqrMagnitude() < kMinSavedPositionSqr;
        if (!zero && !MobileController::IsPlaceable(saved.Position)) {
            // A broken or buried position would leave the player inside the ground or falling for
            // good: the scene's start point is always safe ground.
            engine::Log::Warning("[SaveSystem] the saved player position is not on the ground; the player starts "
                                 "at the scene's start point");
            if (MobileController* mobile = player->Controller()) mobile->ReturnToStartPoint(true);
        } else if (!zero) {
            player->transform()->SetPosition(saved.Position);
            if (engine::Finite(saved.CharacterRotation)) character->SetRotation(saved.CharacterRotation);
        }
    }
    // Reaches the file with the next write: the move has arrived.
    location.IsTransite = false;
}

#include "game/shell/save/SaveSystem.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/EnumTraits.h"
#include "game/shell/save/SaveMigration.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SavedPlayer.h"
#include "game/shell/scenes/GameController.h"

// The player in the slot: the pose and health a gameplay save takes from the running player, and
// the placement a load gives it (at the spawn point of a scene move, or where it was saved). The
// player is reached only through SavedPlayer, which it implements.

bool SaveSystem::HasPlayer() const { return SavedPlayer::Current() != nullptr; }

bool SaveSystem::IsPlayerDead() {
    SavedPlayer* player = SavedPlayer::Current();
    if (!player || player->IsGone()) return false;
    const std::optional<float> health = player->SavedHealth();
    return health && *health <= 0.0f;
}

void SaveSystem::CapturePlayerState(SaveSlotData& slot) const {
    SavedPlayer* player = SavedPlayer::Current();
    if (!player) return;
    const engine::Vector3 position = player->SavedPosition();
    const engine::Quaternion rotation = player->SavedRotation();
    // JSON has no NaN: a broken pose would be written as null and come back as the origin.
    if (engine::Finite(position) && engine::Finite(rotation)) {
        // A pose nothing has changed keeps the file's numbers (a quaternion saved unnormalised,
        // feet that settled by a hair), so that loading and saving gives the file back.
        PlayerTransfromData& saved = slot.Location->Position;
        constexpr float kSamePlace = 1e-3f;
        constexpr float kSameTurnDegrees = 0.2f;
        if (!engine::Finite(saved.Position) || (saved.Position - position).magnitude() > kSamePlace)
            saved.Position = position;
        if (!engine::Finite(saved.CharacterRotation) ||
            engine::Quaternion::Dot(saved.CharacterRotation, saved.CharacterRotation) < 1e-6f ||
            engine::Quaternion::Angle(engine::Quaternion::Normalize(saved.CharacterRotation), rotation) >= kSameTurnDegrees)
            saved.CharacterRotation = rotation;
    } else {
        engine::Log::Warning("[SaveSystem] the player's pose is not finite; the last saved pose is kept");
    }
    if (const std::optional<float> value = player->SavedHealth()) {
        if (std::isfinite(*value))
            slot.Health->SetHealth(*value);
        else
            engine::Log::Warning("[SaveSystem] the player's health is not finite; the last saved health is kept");
    }
}

void SaveSystem::SaveOnLeavingTheGame() {
    if (Instance() != this || ShouldRejectWrite("SaveOnLeavingTheGame")) return;
    // A location is running: its controller and player are alive and it is the active scene.
    GameController* controller = GameController::Instance();
    SavedPlayer* player = SavedPlayer::Current();
    if (!controller || controller->IsDestroyed() || !player || player->IsGone()) return;
    const auto scene = engine::EnumFromName<SceneNames>(engine::SceneManager::GetActiveScene().name);
    if (!scene || !IsGameplayScene(*scene)) return;
    SaveFromPause();
}

void SaveSystem::SetPlayerPosition() {
    SaveSlotData* slot = SaveSlot();
    if (!slot) return;
    PlayerLocationData& location = *slot->Location;
    SavedPlayer* player = SavedPlayer::Current();
    if (!player) {
        engine::Log::Warning("[SaveSystem] no PlayerManager in the scene; the player is not placed");
        location.IsTransite = false;
        return;
    }

    if (_placeAtStartPoint) {
        _placeAtStartPoint = false;
        player->ReturnToStartPoint(true);
    } else if (location.IsTransite) {
        GameController* controller = GameController::Instance();
        engine::Transform* point = controller ? controller->GetSpawnPoint(location.PreviousScene) : nullptr;
        if (!point)
            player->ReturnToStartPoint(false);
        else
            player->PlaceAt(point->position(), point->rotation());
    } else {
        const PlayerTransfromData& saved = location.Position;
        // A zero position (a new game) leaves the player where the scene put it.
        const bool zero = engine::Finite(saved.Position) && saved.Position.sqrMagnitude() < kMinSavedPositionSqr;
        if (!zero && !player->CanStandAt(saved.Position)) {
            // A broken, buried or sky-high position would leave the player inside the ground or
            // falling for good (or to death): the scene's start point is always safe ground.
            // The next save writes the start point over the saved place: a repair, so the
            // original is copied aside first.
            const SaveRepairScope at(SaveRepairScope::Path().empty() ? ActiveSlotSavePath() + ".Location.Position"
                                                                     : std::string("Location.Position"));
            ReportSaveRepair("SaveSystem", "the saved player position is not on the ground; the player starts at "
                                           "the scene's start point");
            player->ReturnToStartPoint(true);
        } else if (!zero) {
            player->PlaceAt(saved.Position, engine::Finite(saved.CharacterRotation)
                                                ? std::optional<engine::Quaternion>(saved.CharacterRotation)
                                                : std::nullopt);
        }
    }
    // Reaches the file with the next write: the move has arrived.
    location.IsTransite = false;
}

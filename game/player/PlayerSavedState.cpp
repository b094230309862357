#include "engine/core/Transform.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"

// The player as the save system sees it: the registered PlayerManager, its pose and health, and
// its placement after a load.

namespace {

[[maybe_unused]] const bool kNamedToTheSaveSystem = [] {
    SavedPlayer::SetLookup([]() -> SavedPlayer* { return PlayerManager::Instance(); });
    return true;
}();

// Until the player has a character movement component of its own, the character is the object of
// its movement controller (the player's root when none is wired).
engine::Transform* CharacterTransform(const PlayerManager& player) {
    if (MobileController* controller = player.Controller()) return controller->transform();
    return player.transform();
}

}  // namespace

bool PlayerManager::IsGone() const { return IsDestroyed(); }

engine::Vector3 PlayerManager::SavedPosition() const { return transform()->position(); }

engine::Quaternion PlayerManager::SavedRotation() const { return CharacterTransform(*this)->rotation(); }

std::optional<float> PlayerManager::SavedHealth() const {
    if (const HealthController* health = Health()) return health->CurrentValue();
    return std::nullopt;
}

bool PlayerManager::CanStandAt(engine::Vector3 position) const { return MobileController::IsPlaceable(position); }

void PlayerManager::ReturnToStartPoint(bool withRotation) {
    if (MobileController* mobile = Controller()) mobile->ReturnToStartPoint(withRotation);
}

void PlayerManager::PlaceAt(engine::Vector3 position, std::optional<engine::Quaternion> rotation) {
    transform()->SetPosition(position);
    if (rotation) CharacterTransform(*this)->SetRotation(*rotation);
}

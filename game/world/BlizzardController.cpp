#include "game/world/BlizzardController.h"

#include "game/construction/ConstructionRoomChecker.h"
#include "game/shell/EventBinding.h"
#include "game/world/Bonfire.h"

#include <limits>

bool BlizzardController::IsBonfireAffected(const Bonfire* bonfire) const {
    return IsActive() && bonfire && bonfire->BonfireType() == BonfireTypes::Bonfire;
}

int BlizzardController::GetBonfireLifetimeClampMinutes(const Bonfire* bonfire) const {
    return IsBonfireAffected(bonfire) ? BonfireLifetimeClampMinutes : std::numeric_limits<int>::max();
}

float BlizzardController::GetFuelEfficiencyMultiplier(const Bonfire* bonfire) const {
    return IsBonfireAffected(bonfire) ? BonfireFuelEfficiency : 1.0f;
}

void BlizzardController::OnEnable() { Bind(true); }
void BlizzardController::OnDisable() { Bind(false); }

void BlizzardController::Bind(bool on) {
    BindEvent(on, ConstructionRoomChecker::OnEnterClosedRoom, this, ENGINE_METHOD(BlizzardController::OnEnterClosedRoom));
    BindEvent(on, ConstructionRoomChecker::OnExitClosedRoom, this, ENGINE_METHOD(BlizzardController::OnExitClosedRoom));
}

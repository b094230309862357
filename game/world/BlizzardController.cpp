#include "game/world/BlizzardController.h"

#include "game/construction/ConstructionRoomChecker.h"
#include "game/shell/EventBinding.h"

void BlizzardController::OnEnable() { Bind(true); }
void BlizzardController::OnDisable() { Bind(false); }

void BlizzardController::Bind(bool on) {
    BindEvent(on, ConstructionRoomChecker::OnEnterClosedRoom, this, ENGINE_METHOD(BlizzardController::OnEnterClosedRoom));
    BindEvent(on, ConstructionRoomChecker::OnExitClosedRoom, this, ENGINE_METHOD(BlizzardController::OnExitClosedRoom));
}

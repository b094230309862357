#include "game/player/MobileController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void MobileController::ReturnToStartPoint() {
    engine::Transform* point = _startPoint.Get();
    if (!point) {
        engine::Log::Warning("[MobileController] no start point to return to");
        return;
    }
    transform()->SetPosition(point->position());
}

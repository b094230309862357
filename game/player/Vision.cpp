#include "game/player/Vision.h"

#include "engine/core/Transform.h"

engine::Transform* Vision::CameraPoint() const { return _cameraPoint.Get(); }
void Vision::SetCameraPoint(engine::Transform* point) { _cameraPoint = point; }

void Vision::Enable() {
    _isActive = true;
    _rays.fill(true);
}

void Vision::Disable() {
    _isActive = false;
    _rays.fill(false);
}

void Vision::EnableAllExcept(VisionTypes type) {
    _rays.fill(true);
    _rays[static_cast<std::size_t>(type)] = false;
}

void Vision::DisableAllExcept(VisionTypes type) {
    _rays.fill(false);
    _rays[static_cast<std::size_t>(type)] = true;
}

#include "game/vehicles/VehicleRecoveryService.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"

void VehicleRecoveryService::SetParts(engine::Transform* runtime, engine::Rigidbody* body,
                                      engine::VehicleController* controller) {
    _runtimeTransform = runtime;
    _runtimeRigidbody = body;
    _vehicleController = controller;
    _rigidbodyPause = controller;
}

engine::Transform* VehicleRecoveryService::RuntimeTransform() const { return _runtimeTransform.Get(); }
engine::Rigidbody* VehicleRecoveryService::RuntimeRigidbody() const { return _runtimeRigidbody.Get(); }
engine::VehicleController* VehicleRecoveryService::VehicleController() const { return _vehicleController.Get(); }
engine::VehicleController* VehicleRecoveryService::RigidbodyPause() const { return _rigidbodyPause.Get(); }

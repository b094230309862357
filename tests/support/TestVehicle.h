#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/player/PlayerManager.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleInputBridge.h"

namespace kvtest {

// The least vehicle a player can climb into: a root with its Vehicle, a driver's seat with its
// input bridge, and the seat and exit points; the transition takes `transition` seconds. Without
// a player in the World, a bare player hub stands in (the driver mode asks for one).
// `before` adds what the vehicle should hold when its driver mode starts (a recovery service).
inline VehicleDriverMode* MakeTestVehicle(engine::World& world, const std::string& name = "Car", float transition = 0,
                                          const std::function<void(engine::GameObject*)>& before = {}) {
    if (!PlayerManager::Instance()) engine::GameObject::Create("Player", world)->AddComponent<PlayerManager>();
    engine::GameObject* root = engine::GameObject::Create(name, world);
    if (before) before(root);
    auto* vehicle = root->AddComponent<Vehicle>();
    vehicle->SetVehicleId(name);
    auto point = [&](const char* pointName, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(pointName, world);
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetLocalPosition(at);
        return go->transform();
    };
    engine::GameObject* seat = engine::GameObject::Create("Driver", world);
    seat->transform()->SetParent(root->transform(), false);
    VehicleDriverMode::Parts parts;
    parts.vehicle = vehicle;
    parts.inputBridge = seat->AddComponent<VehicleInputBridge>();
    parts.seatPoint = point("SeatPoint", {0, 0.6f, 0});
    parts.exitPoint = point("ExitPoint", {-1.3f, 0, 0});
    auto* mode = seat->AddComponent<VehicleDriverMode>();
    mode->SetParts(std::move(parts));
    mode->SetCameraTransitionDuration(transition);
    return mode;
}

}  // namespace kvtest

#pragma once

namespace engine {
class GameObject;
class World;
}

// "Snowmobile": a drivable snowmobile (see VehiclePrefabs.cpp for its values).
void RegisterVehiclePrefabs();
// The driving screen, made the first time the player climbs into a vehicle.
engine::GameObject* BuildVehicleDrivingUI(engine::World& world);

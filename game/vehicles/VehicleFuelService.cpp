#include "game/vehicles/VehicleFuelService.h"

#include <algorithm>

float VehicleFuelService::FuelNormalized() const {
    const float max = MaxFuel();
    return max > 0 ? std::clamp(CurrentFuel() / max, 0.0f, 1.0f) : 0.0f;
}

#pragma once

// The prefabs of the survival world: "ExternalTemperatureManager" (the location's air temperature).
void RegisterWorldPrefabs();

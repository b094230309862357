#pragma once

// The prefabs of the survival world: "ExternalTemperatureManager" (the location's air
// temperature), "Bonfire" (a fire with its warm zone), "Workbench", "TemperatureZone" and
// "TimeSkipUI" (the time-skip screen), and the props: "Lamp", "FluorescentLamp", "WeightArea",
// "AmbientNatureSound", "TimedLoopAudio", "WeatherVane", "ContainerSmoke".
void RegisterWorldPrefabs();

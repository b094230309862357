#pragma once

// How far animals perceive against clear weather: a blizzard halves every sense's reach. A scene
// without a blizzard controller has clear weather.
float AnimalPerceptionDistanceMultiplier();
// The player's stealth, applied to every animal's senses (also between two animals): the skill
// system's visibility, which carries the crouch factor; 1 without a skill system.
float PlayerVisibilityCoef();
// The slot's difficulty factor on the animals' senses; 1 without a slot.
float DifficultyVisionCoef();

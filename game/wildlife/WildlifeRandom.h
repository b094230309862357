#pragma once
#include "engine/core/Random.h"

// Every random draw of the animals (route and retreat picks, follow turns, loot and blood spread,
// calls and clip picks). How many draws a frame makes depends on how many animals the scene has,
// so they come from a sequence of their own: spawning or killing an animal never shifts the chance
// rolls of the rest of the game (a felled tree's yields), and a seeded run still repeats.
inline engine::RandomStream& WildlifeRandom() { return engine::Random::Stream("wildlife"); }

#pragma once

// The scene's combat registry and the animal templates, one per species, named after it.
void RegisterWildlifePrefabs();

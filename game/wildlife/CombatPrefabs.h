#pragma once

// The flying arrow of the bows ("Arrow", taken from the object pool) and the scene value
// "shotReaction" that makes any object a shot target.
void RegisterCombatPrefabs();

#pragma once

// A location's exit zone ("TransitionObject").
void RegisterTransitionPrefabs();

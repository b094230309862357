#pragma once
#include "engine/core/Behaviour.h"
#include "game/wildlife/HitData.h"

// The kinds of animal.
enum class AnimalType {
    Wolf = 0,
    Bear = 1,
};

// An animal's brain. The player's health reads only its kind, to shake the camera as hard as the
// animal hits.
class AIController : public engine::Behaviour {
public:
    AnimalType Type = AnimalType::Wolf;
};

#pragma once
#include "engine/core/Behaviour.h"
#include "game/player/SurfaceType.h"

// Marks a level object, and every object below it, as made of one surface type.
class Surface : public engine::Behaviour {
public:
    SurfaceType Type = SurfaceType::Snow;

    // The marker of the object or of its nearest ancestor that has one; nullptr when none.
    static Surface* Of(engine::GameObject* object);
};

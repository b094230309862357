#pragma once
#include "game/shell/Hittable.h"

// The dog's hit zone. So far it only passes hits on to its listeners, as every Hittable does;
// the dog's own health joins when the dog comes to the scenes. Arrows never hurt it: an arrow that
// stops on it delivers nothing.
class DogHittableCollider : public Hittable {};

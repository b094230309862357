#include "game/player/Surface.h"

#include "engine/core/GameObject.h"

// Inactive objects count: a marker whose object was just switched off must still be found to be
// let go.
Surface* Surface::Of(engine::GameObject* object) { return object ? object->GetComponentInParent<Surface>(true) : nullptr; }

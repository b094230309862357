#pragma once
#include <string>

#include "engine/core/Json.h"
#include "game/construction/ConstructionTypes.h"

namespace engine {
class Component;
}

// The construction mode's prefabs: the 45 previews ("Dummy_<Type>", see-through copies of the
// finished pieces), the card of the menu ("ConstructionReceipt") and the scene's
// "ConstructionHandler", which makes the mode and its screen ("ConstructionScreen").
void RegisterConstructionModePrefabs();

std::string DummyTemplateName(ConstructionObjectTypes type);

// What scene dumps show of the mode, its preview and its aim; null for other components.
engine::Json DescribeConstructionMode(const engine::Component& component);

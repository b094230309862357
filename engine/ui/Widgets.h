#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;
class Text;
class World;

// A new widget object: a RectTransform anchored at one point of its parent, placed at `position`
// from that anchor with the given size. Screens built in code start from it.
GameObject* CreateWidget(World& world, const std::string& name, GameObject* parent, Vector2 anchor,
                         Vector2 position, Vector2 size);

// A centred, non-hit label widget (see CreateWidget for the placement).
Text* CreateLabel(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                  Vector2 size, int fontSize, Color color);

}  // namespace engine

#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class Text;
class World;

// The layout size every screen of the game is drawn for: a canvas scaled against it looks the same
// at 1280x720 and at 1920x1080.
inline constexpr Vector2 kReferenceResolution{1280.0f, 720.0f};

// A screen canvas on a new root object named `name`: scaled with the screen so that the whole of
// kReferenceResolution fits on it (a wider screen gives more room across, a taller one more room
// up and down, and nothing laid out for the reference runs off the edge), drawn in `sortingOrder` among the other
// canvases (higher on top). The root is canvas->gameObject().
Canvas* CreateScreenCanvas(World& world, const std::string& name, int sortingOrder = 0);

// A new widget object: a RectTransform anchored at one point of its parent, placed at `position`
// from that anchor with the given size. Screens built in code start from it.
GameObject* CreateWidget(World& world, const std::string& name, GameObject* parent, Vector2 anchor,
                         Vector2 position, Vector2 size);

// A centred, non-hit label widget (see CreateWidget for the placement).
Text* CreateLabel(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                  Vector2 size, int fontSize, Color color);

}  // namespace engine

#pragma once
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Vector2.h"

namespace engine {

class World;

// The widget tree for the script command "dump-ui FILE": one entry per canvas, each with its
// widgets (children nested) as
//   {"path", "name", "active", "visible", "rect": {x, y, width, height} (screen pixels),
//    "text"?, "interactable"?, "raycastTarget"? (its graphic takes pointer hits), "isOn"?,
//    "value"?, "children": [...]}
// and per canvas "sortingOrder", "scaleFactor", "worldSpace" and "camera" (drawn by a camera,
// under every overlay canvas).
Json DumpUiTree(World& world);

// The centre in screen pixels of the active widget at that object path (script command
// "pointer down|up|move PATH"); false, with the reason in error, when there is none.
bool WidgetCentre(World& world, std::string_view path, Vector2& centre, std::string* error = nullptr);

// Press and release at the centre of the widget at that object path, as a finger would (script
// command "tap PATH"). False, with the reason in error, when the object is missing, inactive,
// off screen, or something else is on top at its centre.
bool TapPath(World& world, std::string_view path, std::string* error = nullptr);
inline bool UiTap(World& world, std::string_view path) { return TapPath(world, path, nullptr); }

}  // namespace engine

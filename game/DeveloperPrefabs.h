#pragma once
#include <array>

// The prefabs of the developer tools (game/tools). A developer build registers them; a player's
// build does not compile them and leaves these names out, so a scene that places one builds
// nothing there and logs nothing.
inline constexpr std::array<const char*, 10> DeveloperPrefabNames = {
    "TestUIButtons",       "AlphaCameraScreenshot",      "CreativeCameraHandler",
    "CreativesHandler",    "ShaderTestSceneUI",          "InventorySlider",
    "DragHandler",         "ExtractTreeCollidersFromTerrain", "ChildCirclePlacementHelper",
    "ChildSurfacePlacementHelper",
};

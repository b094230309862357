#pragma once

namespace engine {

// Registers the widget prefabs with the PrefabRegistry: "Canvas", "Panel", "Image", "RawImage",
// "Text", "Button", "Toggle", "Slider", "ScrollView", "InputField", "Joystick", "HorizontalLayout",
// "VerticalLayout", "GridLayout". Their values are documented in UiPrefabs.cpp.
void RegisterUiPrefabs();

}  // namespace engine

#pragma once

namespace engine {

// Registers the widget prefabs with the PrefabRegistry: "Canvas", "Widget", "Panel", "Image",
// "RawImage", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "ScrollView", "InputField",
// "Joystick", "HorizontalLayout", "VerticalLayout", "GridLayout". Their values are listed at the
// top of UiPrefabs.cpp. The front end calls this once at start-up, beside the game's prefabs.
void RegisterUiPrefabs();

}  // namespace engine

#pragma once

namespace engine {
class RectTransform;
class World;
}  // namespace engine

// The HUD's pointer layer ("Pointers") with its two pointer templates, the rate prompt
// ("RateGamePanel", with RateApp) and the note and days windows ("NoteWindow", "DaysGoneWindow"),
// each on a canvas of its own so that hiding the HUD's canvas does not take them along.
void BuildPointerLayer(engine::World& world, engine::RectTransform* topClearance = nullptr);
void BuildHudWindows(engine::World& world);
void RegisterHudWindowPrefabs();

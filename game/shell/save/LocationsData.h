#pragma once
#include <string>

#include "engine/core/Color.h"
#include "game/shell/scenes/SceneNames.h"

// One location card of the loading screen.
struct LocationsData {
    SceneNames SceneName = SceneNames::SCENE_01;
    // Text keys of the location's name and description.
    std::string LocationNameCode;
    std::string LocationDescCode;
    // The card's background. The game has no pictures: a location's backdrop is its colour.
    engine::Color LocationBack = engine::Color(0.1f, 0.12f, 0.15f, 1.0f);
};

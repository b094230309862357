#pragma once
#include "engine/storage/EnumTraits.h"

// Every scene of the game. The member name is the scene file's name, and the enumeration keys all
// per-location state in the save file, so the values never change.
enum class SceneNames {
    SCENE_01 = 0,
    SCENE_02 = 1,
    SCENE_03_1 = 2,
    SCENE_04 = 3,
    SCENE_05 = 4,
    Init = 5,
    Main_Menu = 6,
    SCENE_06 = 7,
    SCENE_07 = 8,
    SCENE_08 = 9,
    Transition = 10,
};
ENGINE_ENUM_NAMES(SceneNames, SCENE_01, SCENE_02, SCENE_03_1, SCENE_04, SCENE_05, Init, Main_Menu,
                  SCENE_06, SCENE_07, SCENE_08, Transition)

// The locations a slot can be in and an exit can lead to: the scenes with a game controller.
inline bool IsGameplayScene(SceneNames scene) {
    switch (scene) {
        case SceneNames::Init:
        case SceneNames::Main_Menu:
        case SceneNames::Transition:
            return false;
        default:
            return engine::IsEnumMember(scene);
    }
}

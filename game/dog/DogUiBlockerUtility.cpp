/*
 * Without a SaveSystem instance the answer is false, so nothing is blocked.
 */
#include "game/dog/DogUiBlockerUtility.h"

#include "game/shell/save/SaveSystem.h"

bool DogUiBlockerUtility::IsDogInteractionBlocked() {
    SaveSystem* saves = SaveSystem::Instance();
    return saves && saves->IsActiveTutorial();
}

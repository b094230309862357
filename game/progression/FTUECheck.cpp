#include "game/progression/FTUECheck.h"

#include "engine/core/Log.h"
#include "game/shell/save/SaveSystem.h"

void FTUECheck::Start() { Invoke("LoadSceneDelay", LoadSceneDelay, [this] { OnLoadSceneDelay(); }); }

void FTUECheck::OnLoadSceneDelay() {
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves) {
        engine::Log::Warning("[FTUECheck] no SaveSystem; the game cannot be continued");
        return;
    }
    // Through the save system, never a direct scene load: the slot's file is read again first.
    saves->PrepareToLoadGameScene(false);
}

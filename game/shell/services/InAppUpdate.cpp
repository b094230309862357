#include "game/shell/services/InAppUpdate.h"

#include <memory>
#include <utility>

#include "engine/services/Services.h"

void InAppUpdate::Start() {
    Invoke("CheckUpdate", DelayBeforeCheckUpdate, [this] { CheckUpdate(); });
}

void InAppUpdate::CheckUpdate() {
    if (!engine::Services::Device().IsAndroid()) return;
    if (!appUpdateManager) appUpdateManager = &engine::Services::InAppUpdate();
    StartRoutine(CheckUpdateRoutine());
}

engine::Routine InAppUpdate::CheckUpdateRoutine() {
    // The callbacks own what they write: the store may answer after this component is gone.
    struct Answer {
        bool done = false;
        engine::AppUpdateInfo info;
    };
    auto answer = std::make_shared<Answer>();
    appUpdateManager->RequestUpdateInfo([answer](const engine::AppUpdateInfo& info) {
        answer->info = info;
        answer->done = true;
    });
    auto answered = [answer] { return answer->done; };
    co_await engine::WaitUntil(answered);
    // A failed request is no reason to stop the game.
    if (!answer->info.ok) co_return;

    auto finished = std::make_shared<bool>(false);
    appUpdateManager->StartImmediateUpdate([finished](bool) { *finished = true; });
    auto updated = [finished] { return *finished; };
    co_await engine::WaitUntil(updated);
}

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

namespace engine {
class IInAppUpdateService;
}

// Asks the app store, shortly after the first scene starts, whether a newer version exists and
// starts its immediate (blocking) update when it does. Only Android has such a store; everywhere
// else nothing is asked.
class InAppUpdate : public engine::Behaviour {
public:
    static constexpr float DelayBeforeCheckUpdate = 0.2f;

    void Start() override;

private:
    void CheckUpdate();
    engine::Routine CheckUpdateRoutine();

    engine::IInAppUpdateService* appUpdateManager = nullptr;
};

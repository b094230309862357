// Frame-by-frame routines of KVQLibrary that end by count or by the clock: body calming and slow
// motion.
#include "engine/physics/Rigidbody.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/routines/KVQLibrarySteps.h"

using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Time;

Routine KVQLibrary::SmoothDisableRigidbody(Ref<engine::Rigidbody> t) {
    for (int frame = 0; frame < 100; ++frame) {
        engine::Rigidbody* body = t.Get();
        if (!body) co_return;
        body->SetVelocity(body->velocity() * 0.95f);
        body->SetAngularVelocity(body->angularVelocity() * 0.95f);
        co_await NextFrame{};
    }
}

Routine KVQLibrary::SlowMotion(float time, float limit) {
    // A limit of 0 would never be reached by the slowing factor, nor left by the speeding one.
    if (!(limit > 0.0f)) {
        engine::Log::Warning("[KVQLibrary] SlowMotion needs a limit above 0");
        co_return;
    }
    while (Time::timeScale() > limit) {
        Time::SetTimeScale(Time::timeScale() * 0.94f);
        Time::SetFixedDeltaTime(0.02f * Time::timeScale());
        co_await NextFrame{};
    }
    co_await engine::WaitForSeconds{limit * time};
    while (Time::timeScale() < 1.0f) {
        Time::SetTimeScale(Time::timeScale() * 1.06f);
        Time::SetFixedDeltaTime(0.02f * Time::timeScale());
        co_await NextFrame{};
    }
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(0.02f);
}

// Count-downs and the number counter of KVQLibrary, written into UI texts each frame.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/routines/KVQLibrarySteps.h"

using engine::GameObject;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Time;

namespace {

// "mm:ss" of a count-down: its time span to the nearest millisecond, minutes part (hours dropped)
// and seconds part.
std::string MinutesSeconds(float seconds) {
    const long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    const long long totalSeconds = ms / 1000;
    return engine::Format("{0:00}:{1:00}", (totalSeconds / 60) % 60, totalSeconds % 60);
}

}  // namespace

Routine KVQLibrary::TimeToText(Ref<engine::Text> s, float time) {
    while (time > 0.0f) {
        engine::Text* text = s.Get();
        if (!text) co_return;
        text->SetText(MinutesSeconds(time));
        time -= Time::deltaTime();
        co_await NextFrame{};
    }
}

Routine KVQLibrary::ReloadingTimer(Ref<engine::Text> s, float time) {
    while (time > 0.0f) {
        engine::Text* text = s.Get();
        if (!text) co_return;
        text->SetText(engine::ToString(time, "F0"));
        time -= Time::deltaTime();
        co_await NextFrame{};
    }
}

Routine KVQLibrary::ChangeNumberSmooth(Ref<GameObject> t, float from, float to, int del) {
    while (to != from) {
        GameObject* go = t.Get();
        if (!go) co_return;
        if (del > 0) {
            const float step = std::fabs(to - from) / static_cast<float>(del);
            if (from > to)
                from -= step + 1.0f;
            else
                from += step + 1.0f;
            if (std::fabs(to - from) < 2.0f) from = to;
        } else {
            // No divisor: there is no fraction to close, so the count lands at once.
            from = to;
        }
        engine::Text* text = go->GetComponent<engine::Text>();
        if (!text) {
            kvq::MissingPart("ChangeNumberSmooth", go->name, "Text");
            co_return;
        }
        text->SetText(engine::ToString(std::trunc(from), "F0"));
        co_await NextFrame{};
    }
}

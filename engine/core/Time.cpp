/*
 * Keeps the game's clocks in one shared record that moves only through BeginFrame and
 * BeginFixedStep, so readings stay constant between those calls. Between BeginFixedStep and
 * EndFixedStep, deltaTime, unscaledDeltaTime and time report fixed-step values, which lets the
 * same code run in either kind of update.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    double levelLoadTime = 0;
    int frameCount = 0;
    bool inFixed = false;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = 60;
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

float Time::deltaTime() { return C().inFixed ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().inFixed ? C().fixedDeltaTime : C().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(C().inFixed ? C().fixedTime : C().time); }
double Time::timeAsDouble() { return C().inFixed ? C().fixedTime : C().time; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
double Time::realtimeSinceStartup() { return C().realtime; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
// Uses the frame clock even inside a fixed step, matching what MarkLevelLoaded stores.
float Time::timeSinceLevelLoad() { return static_cast<float>(C().time - C().levelLoadTime); }
int Time::frameCount() { return C().frameCount; }
bool Time::inFixedTimeStep() { return C().inFixed; }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
// The floor keeps the step positive, so fixed time always advances.
void Time::SetFixedDeltaTime(float step) { C().fixedDeltaTime = std::max(0.0001f, step); }
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float cap) { C().maximumDeltaTime = std::max(0.001f, cap); }
int Time::targetFrameRate() { return C().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }

// Restores settings such as the time scale and target frame rate as well as the clocks.
void Time::Reset() { C() = Clock{}; }

void Time::BeginFrame(float rawDelta) {
    Clock& c = C();
    rawDelta = std::max(0.0f, rawDelta);
    c.realtime += rawDelta;
    // Only realtime receives the uncapped delta. With the default cap and a scale of 0.5, a 0.5 s
    // frame adds 0.5 to realtime, about 0.333 to unscaledTime and about 0.167 to time.
    c.unscaledDeltaTime = std::min(rawDelta, c.maximumDeltaTime);
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.unscaledTime += c.unscaledDeltaTime;
    c.time += c.deltaTime;
    ++c.frameCount;
}

void Time::BeginFixedStep() {
    // Advanced first, so code inside the step sees a time that already includes it.
    C().fixedTime += C().fixedDeltaTime;
    C().inFixed = true;
}

void Time::EndFixedStep() { C().inFixed = false; }

void Time::MarkLevelLoaded() { C().levelLoadTime = C().time; }

}  // namespace engine

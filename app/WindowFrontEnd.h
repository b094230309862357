#pragma once

struct Options;
class ScriptRunner;
namespace engine {
class World;
}

// The desktop front end: opens the game window (1280x720, resizable), draws every frame through
// the forward renderer and runs the frame loop at Time::targetFrameRate() until the window is
// closed or the script quits. The mouse is the finger (pointer 0; the right button is pointer 1
// for two-finger play), keys are keys, focus and minimising are the application's focus and
// pause. A script, when given, runs as in a headless run. Returns the process exit code.
int RunWindowed(const Options& options, engine::World& world, ScriptRunner* script);

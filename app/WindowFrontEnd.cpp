#include "app/WindowFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "app/QuitSignal.h"
#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace {

struct WindowState {
    engine::GraphicsDevice* device = nullptr;
    bool quit = false;
    bool minimised = false;
    bool buttonDown[2] = {false, false};
    engine::Vector2 mouse;
};

// Focus loss: the button-up will go to another window, so end the presses here. The widgets get
// a cancel (no click); game code sees the buttons come up; and the next press is a press again.
void ReleaseHeldButtons(WindowState& s, engine::World& world) {
    engine::EventSystem::For(world).CancelAllPointers();
    for (int id = 0; id < 2; ++id) {
        if (!s.buttonDown[id]) continue;
        s.buttonDown[id] = false;
        engine::Input::PointerUp(id, s.mouse);
    }
}

void SyncScreenSize(engine::GraphicsDevice& device) {
    int w = 0, h = 0;
    device.DrawableSize(w, h);
    if (w > 0 && h > 0) engine::Screen::SetSize(w, h);
}

// SDL gives window points from the top left; the engine wants drawable pixels from the bottom left.
engine::Vector2 ToScreen(const WindowState& s, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(s.device->window(), &ww, &wh);
    float sx = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(engine::Screen::height()) / static_cast<float>(std::max(wh, 1));
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(engine::Screen::height()) - (static_cast<float>(y) + 0.5f) * sy};
}

int PointerFor(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 0;
    if (button == SDL_BUTTON_RIGHT) return 1;
    return -1;
}

std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void HandleEvent(WindowState& s, engine::World& world, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            s.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SyncScreenSize(*s.device);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    world.SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseHeldButtons(s, world);
                    world.SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!s.minimised) {
                        s.minimised = true;
                        world.SendApplicationPause(true);
                        if (auto* audio = engine::AudioDevice::Current()) audio->SetPaused(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (s.minimised) {
                        s.minimised = false;
                        world.SendApplicationPause(false);
                        if (auto* audio = engine::AudioDevice::Current()) audio->SetPaused(false);
                    }
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    s.quit = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int id = PointerFor(e.button.button);
            if (id < 0) break;
            engine::Vector2 p = ToScreen(s, e.button.x, e.button.y);
            s.mouse = p;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == s.buttonDown[id]) break;
            s.buttonDown[id] = down;
            if (down) {
                engine::Input::PointerDown(id, p);
            } else {
                engine::Input::PointerUp(id, p);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            engine::Vector2 p = ToScreen(s, e.motion.x, e.motion.y);
            s.mouse = p;
            // Pointer 0 also carries hover moves, which only move the mouse position.
            engine::Input::PointerMove(0, p);
            if (s.buttonDown[1]) engine::Input::PointerMove(1, p);
            break;
        }
        case SDL_MOUSEWHEEL:
            engine::Input::Scroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) engine::Input::KeyDown(KeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            engine::Input::KeyUp(KeyName(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            // Typed characters (UTF-8, after the keyboard layout and dead keys) go to the focused
            // input field; editing keys arrive as keys.
            engine::EventSystem::For(world).ProcessText(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace

int RunWindowed(const Options& options, engine::World& world, ScriptRunner* script) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << "kelvaro: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    std::string error;
    engine::GraphicsDevice::WindowSettings settings;
    if (options.size) {
        settings.width = options.size->width;
        settings.height = options.size->height;
    }
    auto device = engine::GraphicsDevice::OpenWindow(settings, &error);
    if (!device) {
        std::cerr << "kelvaro: " << error << "; run with --headless to play without a window\n";
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
        return 1;
    }
    // Without a display SDL falls back to its offscreen driver: nothing would ever be seen. Asked
    // for by name (SDL_VIDEODRIVER=offscreen), it is a way to drive the window front end in tests.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::cerr << "kelvaro: no display found; run with --headless to play without a window\n";
        device.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
        return 1;
    }
    engine::Log::Info("[Window] " + device->description());
    WindowState state;
    state.device = device.get();
    SyncScreenSize(*device);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(device->window()), &ddpi, nullptr, nullptr) == 0 &&
        ddpi > 0)
        engine::Screen::SetDpi(ddpi);
    int renderSystem = engine::RenderSystem::Install(world);
    SDL_StartTextInput();
    // Without a sound card this is a loopback device the audio system mixes silently each frame.
    auto audio = engine::AudioDevice::OpenSpeakers();
    if (audio && !audio->isLoopback()) engine::Log::Info("[Audio] " + audio->description());
    int audioSystem = engine::AudioSystem::Install(world, audio && audio->isLoopback());

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    int exitCode = 0;
    while (!state.quit) {
        SDL_Event e;
        // A minimised game is paused: it sleeps on its events and steps no frames.
        if (state.minimised && SDL_WaitEventTimeout(&e, 100)) HandleEvent(state, world, e);
        while (SDL_PollEvent(&e)) HandleEvent(state, world, e);
        if (QuitSignalEndsTheRun() || engine::Application::IsQuitRequested()) break;
        if (state.quit) break;
        if (state.minimised) {
            last = SDL_GetPerformanceCounter();
            continue;
        }

        if (script) {
            auto s = script->BeforeFrame(world);
            if (s == ScriptRunner::State::Failed) {
                engine::Log::Error("[Script] " + script->error());
                exitCode = 1;
                break;
            }
            if (s == ScriptRunner::State::Finished && script->quitRequested()) break;
        }
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *options.seconds) break;

        Uint64 now = SDL_GetPerformanceCounter();
        float delta = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        engine::FrameLoop::Step(world, delta);
        ++frames;
        device->Present();

        // Swap intervals hold most displays to their refresh; this holds the rest (and a game
        // asking for less) to the target frame rate.
        int target = engine::Time::targetFrameRate();
        if (target > 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            double left = 1.0 / target - spent;
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
    SDL_StopTextInput();
    world.SendApplicationQuit();
    NoteQuitSignalsDuringSave();
    // The quit save (or the last one before it) failed: the player is told before the window
    // goes, as the game's own message can no longer be seen. Not over a driver nobody sees.
    if (GameWasNotSaved()) {
        if (driver != "offscreen" && driver != "dummy") {
            const std::string folder = engine::SaveStore::Current().Directory().string();
            const std::string text = "The game could not be saved in " + folder +
                                     " (a full disk, or one that cannot be written to).\n"
                                     "What was played since the last save is lost; kelvaro.log there says more.";
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kelvaro", text.c_str(), device->window());
        }
        if (exitCode == 0) exitCode = ExitCodeNotSaved;
    }
    world.RemoveSystem(renderSystem);
    world.RemoveSystem(audioSystem);
    audio.reset();
    device.reset();
    // Subsystems are counted: release only ours, so an offscreen device made for screenshots
    // before the window keeps working.
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return exitCode;
}

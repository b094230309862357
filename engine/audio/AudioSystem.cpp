/*
 * Once a frame, moves the listener, lets the live sources update their voices, services the
 * device's buffers and, if asked, mixes a loopback device. The listener goes first because sources
 * derive pan, rolloff and Doppler from it, and mixing goes last so that it hears this frame's
 * values. The callback shares ownership of the state, which therefore lives as long as the
 * callback.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct SystemState {
    bool mixEachFrame = false;
    bool hasListener = false;
    Vector3 listenerPosition{};
    double lastRealtime = -1;
    double pendingFrames = 0;
    std::vector<float> scratch;

    void Step() {
        AudioDevice* device = AudioDevice::Current();
        const double now = Time::realtimeSinceStartup();
        // The first step has no earlier time, so its delta is 0 and yields no velocity.
        const float delta = lastRealtime < 0 ? 0.0f : static_cast<float>(now - lastRealtime);
        // Stored before the device test, so a device opened later does not meet a delta covering
        // the whole wait.
        lastRealtime = now;
        if (!device) return;

        Camera* camera = Camera::main();
        if (!camera) {
            auto all = Camera::allCameras();
            if (!all.empty()) camera = all.front();
        }
        if (camera) {
            const Transform* t = camera->transform();
            const Vector3 position = t->position();
            const Vector3 velocity =
                hasListener && delta > 0 ? (position - listenerPosition) / delta : Vector3{};
            device->SetListener(position, t->rotation(), velocity);
            listenerPosition = position;
            hasListener = true;
        }

        // A copy: a source made or freed while we walk must not move the walk.
        const std::vector<AudioSource*> sources = AudioSource::All();
        for (AudioSource* source : sources)
            if (!source->IsDestroyed() && source->gameObject()) source->SyncToDevice(*device, delta);
        device->CollectBuffers();
        device->FeedStreams();

        if (mixEachFrame && device->isLoopback()) {
            pendingFrames += delta * device->frequency();
            // The fraction is carried over to avoid drift: 0.0167 s at 44100 is 736.47 frames, so
            // 736 are mixed and 0.47 waits.
            const int frames = static_cast<int>(std::floor(pendingFrames));
            pendingFrames -= frames;
            if (frames > 0) {
                scratch.resize(static_cast<size_t>(frames) * 2);
                device->Render(scratch.data(), frames);
            }
        }
    }
};

}  // namespace

int AudioSystem::Install(World& world, bool mixEachFrame) {
    auto state = std::make_shared<SystemState>();
    state->mixEachFrame = mixEachFrame;
    return world.AddSystem(FramePhase::EndOfFrame, [state] { state->Step(); });
}

}  // namespace engine

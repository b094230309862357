#pragma once

namespace engine {

class World;

// The frame's audio update, in the EndOfFrame phase (after LateUpdate moved the cameras and after
// deferred destruction stopped the sources of destroyed objects): the listener takes the active
// camera's pose (Camera::main(), else the first camera; it stays where it was when there is
// none), then every live AudioSource mirrors its state onto the current AudioDevice, and buffers
// of clips that are gone are freed. With no device open it does nothing.
//
// A loopback device is mixed by whoever holds it. `mixEachFrame` makes this system mix (and
// discard) one frame's worth of samples each frame, so a headless run or a machine without a sound
// card plays through its sounds silently in step with real time; tests leave it off and call
// AudioDevice::Render themselves.
class AudioSystem {
public:
    // Returns the system id (World::RemoveSystem).
    static int Install(World& world, bool mixEachFrame);
};

}  // namespace engine

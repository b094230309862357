/*
 * Registers a callback that looks up the window's device anew each frame, so opening or closing
 * the window switches between drawing and culling without another Install.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/World.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderQueue.h"

namespace engine {

int RenderSystem::Install(World& world) {
    World* w = &world;
    return world.AddSystem(FramePhase::Render, [w] {
        if (GraphicsDevice* device = GraphicsDevice::Window()) {
            device->MakeCurrent();
            device->renderer().Render(*w);
        } else {
            CullWorld(*w);
        }
    });
}

}  // namespace engine

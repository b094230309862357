#pragma once

namespace engine {

class World;

// Hooks drawing into a World's Render phase. While the game window is open
// (GraphicsDevice::Window()) each frame is drawn into it by the forward renderer and the front
// end presents it after the frame; otherwise the null renderer runs: it culls every camera so
// that Renderer::isVisible() holds the same answers, and draws nothing.
class RenderSystem {
public:
    // Returns the system id (World::RemoveSystem).
    static int Install(World& world);
};

}  // namespace engine

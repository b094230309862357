#include "engine/render/RenderSystem.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"

namespace engine {

int RenderSystem::Install(World& world) {
    // World-space panels turn towards the main camera and take pointer hits through its rays.
    Canvas::SetCameraPoseProvider([](Vector3& position, Quaternion& rotation) {
        Camera* c = Camera::main();
        if (!c) return false;
        position = c->transform()->position();
        rotation = c->transform()->rotation();
        return true;
    });
    Canvas::SetScreenRayProvider([](Vector2 screen, Vector3& origin, Vector3& direction) {
        Camera* c = Camera::main();
        if (!c) return false;
        Ray ray = c->ScreenPointToRay(screen);
        origin = ray.origin;
        direction = ray.direction;
        return true;
    });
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

#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class Camera;
class RenderTexture;

// A component on a camera's object that works on the camera's finished image. After the camera
// has drawn, the renderer hands the image to the enabled effects on its object in component
// order: each reads `source` and must write all of `destination` (Graphics::Blit), and the
// destination of one is the source of the next; the last one's lands in the camera's viewport.
// Both targets are the viewport's size and are only good during the call.
class ImageEffect : public Behaviour {
public:
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
    // False leaves the effect out of this frame without even a copy (nothing to do).
    virtual bool WantsImage() const { return true; }
};

}  // namespace engine

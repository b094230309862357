#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class Camera;

// Sits on the render camera's object and gives it the pose and lens of the live virtual camera
// (see VirtualCamera) every frame, after LateUpdate and before drawing (the PreRender phase), so
// whatever moved targets in Update, animation or LateUpdate is already in place. When the live
// camera changes it blends from the old one's pose (still updated while it stays enabled, else
// the pose it last had) over defaultBlend seconds of scaled time, eased in and out; 0 cuts. With
// no live virtual camera the render camera is left alone.
class CameraBrain : public Behaviour {
public:
    float defaultBlend() const { return defaultBlend_; }
    void SetDefaultBlend(float seconds) { defaultBlend_ = seconds; }
    VirtualCamera* activeVirtualCamera() const { return live_.Get(); }
    bool isBlending() const { return blending_; }

    // One update of deltaTime (the PreRender system calls it with the frame's scaled delta).
    void ManualUpdate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float defaultBlend_ = 2.0f;
    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;
    CameraState fromState_;
    bool blending_ = false;
    float blendElapsed_ = 0;
    int systemId_ = 0;
};

}  // namespace engine

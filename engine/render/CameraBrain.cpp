/*
 * Picks the live virtual camera each frame and writes its pose and lens to the object it sits on.
 * OnEnable registers a PreRender system that calls ManualUpdate, and OnDisable removes it.
 * ManualUpdate chooses the camera, starts a blend if the choice changed, updates the states and
 * applies the result.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

void CameraBrain::OnEnable() {
    // The system holds a Ref rather than a bare pointer, and checks it before each use.
    Ref<CameraBrain> self(this);
    systemId_ = gameObject()->world().AddSystem(FramePhase::PreRender, [self] {
        if (CameraBrain* b = self.Get(); b && b->isActiveAndEnabled()) b->ManualUpdate(Time::deltaTime());
    });
}

void CameraBrain::OnDisable() {
    if (systemId_) gameObject()->world().RemoveSystem(systemId_);
    systemId_ = 0;
}

void CameraBrain::ManualUpdate(float deltaTime) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::Enabled(gameObject()->world())) {
        // The highest priority wins; among equals, the one activated last.
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    VirtualCamera* previous = live_.Get();
    if (best != previous && best) {
        // With no previous camera there is nothing to blend from, so the first one cuts in.
        if (previous && defaultBlend_ > 0) {
            from_ = previous;
            fromState_ = previous->state();
            blending_ = true;
            blendElapsed_ = 0;
        } else {
            blending_ = false;
        }
        live_ = best;
    }
    if (!best) {
        live_ = nullptr;
        blending_ = false;
        return;
    }
    best->UpdateState(deltaTime);
    CameraState state = best->state();
    if (blending_) {
        // The outgoing camera keeps moving while enabled; otherwise fromState_ holds its last
        // pose. Excluding best avoids updating one camera twice in a frame.
        if (VirtualCamera* f = from_.Get(); f && f->isActiveAndEnabled() && f != best) {
            f->UpdateState(deltaTime);
            fromState_ = f->state();
        }
        blendElapsed_ += deltaTime;
        const float t = std::clamp(blendElapsed_ / defaultBlend_, 0.0f, 1.0f);
        // Smoothstep: 0.5 seconds into a 2-second blend t is 0.25 and the eased weight about 0.16.
        const float eased = t * t * (3.0f - 2.0f * t);
        state = CameraState::Lerp(fromState_, state, eased);
        if (t >= 1.0f) blending_ = false;
    }
    transform()->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* cam = GetComponent<Camera>()) {
        cam->SetFieldOfView(state.fieldOfView);
        cam->SetNearClipPlane(state.nearClipPlane);
        cam->SetFarClipPlane(state.farClipPlane);
    }
}

}  // namespace engine

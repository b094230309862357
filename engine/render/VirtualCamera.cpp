/*
 * Computes the pose each virtual camera offers, and keeps the list of enabled ones to choose from.
 * OnEnable and OnDisable maintain that process-wide list, Enabled narrows it to one World, and
 * UpdateState runs body, aim and noise in turn and stores the result in state_.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CameraNoise.h"

namespace engine {
namespace {
// Every enabled virtual camera of every World; the brain filters by its own World.
std::vector<VirtualCamera*>& Live() {
    static std::vector<VirtualCamera*> v;
    return v;
}
// Incremented before use, so the first enabling gets 1 and 0 means never enabled.
unsigned long long g_activations = 0;
}  // namespace

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = Vector3::LerpUnclamped(a.position, b.position, t);
    s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
    s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    s.nearClipPlane = a.nearClipPlane + (b.nearClipPlane - a.nearClipPlane) * t;
    s.farClipPlane = a.farClipPlane + (b.farClipPlane - a.farClipPlane) * t;
    return s;
}

CameraNoise* VirtualCamera::noise() const { return GetComponent<CameraNoise>(); }

void VirtualCamera::OnEnable() {
    activation_ = ++g_activations;
    Live().push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& v = Live();
    // Erasing this way keeps the order of the others, which Enabled promises to its callers.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<VirtualCamera*> VirtualCamera::Enabled(const World& world) {
    std::vector<VirtualCamera*> out;
    for (VirtualCamera* v : Live())
        if (&v->gameObject()->world() == &world && !v->IsDestroyed()) out.push_back(v);
    return out;
}

void VirtualCamera::UpdateState(float deltaTime) {
    Transform* self = transform();
    Vector3 position = self->position();
    Quaternion rotation = self->rotation();
    Transform* follow = follow_.Get();
    Transform* look = lookAt_.Get();
    if (body_ == CameraBody::HardLockToTarget && follow)
        position = follow->position() + follow->rotation() * followOffset_;
    if (aim_ == CameraAim::SameAsFollowTarget && follow) {
        rotation = follow->rotation();
    } else if (aim_ == CameraAim::HardLookAt && look) {
        // Aims from the position the body stage just chose, not from the old transform. A target
        // at practically the same point gives no direction, so the rotation is left as it was.
        const Vector3 to = look->position() - position;
        if (to.sqrMagnitude() > 1e-10f) rotation = Quaternion::LookRotation(to);
    }
    // Written before the noise is added: the next call may start from this transform, and a shaken
    // pose stored here would make the offsets pile up frame after frame.
    if (body_ != CameraBody::None || aim_ != CameraAim::None) self->SetPositionAndRotation(position, rotation);

    if (CameraNoise* n = noise(); n && n->isActiveAndEnabled()) {
        n->Advance(deltaTime);
        // The offset is turned into the camera's own axes using the rotation before noise, so this
        // line must precede the next.
        position = position + rotation * n->positionOffset();
        rotation = rotation * Quaternion::Euler(n->rotationOffset());
    }
    state_.position = position;
    state_.rotation = rotation;
    state_.fieldOfView = lens_.fieldOfView;
    state_.nearClipPlane = lens_.nearClipPlane;
    state_.farClipPlane = lens_.farClipPlane;
}

}  // namespace engine

#pragma once
#include <cmath>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace engine {

class CameraNoise;

// What a virtual camera asks of the render camera.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

// The lens a virtual camera gives the render camera.
struct LensSettings {
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
};

// Where a virtual camera stands.
enum class CameraBody {
    None,              // at its own object's position
    HardLockToTarget,  // at the follow target's position (plus followOffset in the target's axes)
};

// Where a virtual camera looks.
enum class CameraAim {
    None,                // its own object's rotation
    HardLookAt,          // straight at the look-at target (up stays up)
    SameAsFollowTarget,  // the follow target's rotation
};

// A camera pose the CameraBrain on the render camera can take: a body stage (where), an aim stage
// (which way), a lens, and an optional CameraNoise on the same object added on top. Of the
// virtual cameras enabled on active objects, the brain follows the one with the highest
// priority, the one enabled last among equals; when that changes it blends over its default
// blend time. A missing follow or look-at target falls back to the object's own pose.
//
// With a body or aim stage the computed pose (without noise) is also written to the virtual
// camera's own transform, so objects parented under it ride along.
class VirtualCamera : public Behaviour {
public:
    int priority() const { return priority_; }
    void SetPriority(int p) { priority_ = p; }
    Transform* follow() const { return follow_.Get(); }
    void SetFollow(Transform* t) { follow_ = t; }
    Transform* lookAt() const { return lookAt_.Get(); }
    void SetLookAt(Transform* t) { lookAt_ = t; }
    CameraBody body() const { return body_; }
    void SetBody(CameraBody b) { body_ = b; }
    CameraAim aim() const { return aim_; }
    void SetAim(CameraAim a) { aim_ = a; }
    Vector3 followOffset() const { return followOffset_; }
    void SetFollowOffset(Vector3 o) { followOffset_ = o; }
    LensSettings& lens() { return lens_; }
    const LensSettings& lens() const { return lens_; }

    // The noise stage: a CameraNoise on the same object, or nullptr.
    CameraNoise* noise() const;

    // The pose of this frame, computed by UpdateState; with the noise on top.
    const CameraState& state() const { return state_; }
    // Computes the pose and advances the noise by deltaTime. The brain calls it once a frame.
    void UpdateState(float deltaTime);
    // Order of the latest enabling, for ties of priority.
    unsigned long long activationOrder() const { return activation_; }

    // Enabled virtual cameras on active objects of the World, in enabling order.
    static std::vector<VirtualCamera*> Enabled(const class World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    CameraBody body_ = CameraBody::None;
    CameraAim aim_ = CameraAim::None;
    Vector3 followOffset_;
    LensSettings lens_;
    CameraState state_;
    unsigned long long activation_ = 0;
};

}  // namespace engine

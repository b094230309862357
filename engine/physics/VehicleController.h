#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Rigidbody;
class Transform;
class VehicleController;
struct RaycastVehicle;

// One wheel (or ski, or track bogie) of a raycast vehicle, on a child of the chassis. Its
// transform is where the suspension hangs from; a child named "visual" is posed from the wheel
// after each step (pushed down along the suspension, turned by the steering and, when it spins,
// rolled with the ground). Sizes are metres, stiffness and damping Bullet's per-unit-mass terms.
class VehicleWheel : public Behaviour {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);  // above 0; else 1 mm with a warning
    float suspensionRestLength() const { return restLength_; }
    void SetSuspensionRestLength(float l);  // above 0; else 1 mm with a warning
    float suspensionTravel() const { return travel_; }
    void SetSuspensionTravel(float t);
    float stiffness() const { return stiffness_; }
    void SetStiffness(float s);  // above 0; else the default with a warning
    float compressionDamping() const { return compression_; }
    void SetCompressionDamping(float d);
    float relaxationDamping() const { return relaxation_; }
    void SetRelaxationDamping(float d);
    float frictionSlip() const { return frictionSlip_; }
    void SetFrictionSlip(float f);
    float rollInfluence() const { return rollInfluence_; }
    void SetRollInfluence(float r);
    bool steers() const { return steers_; }
    void SetSteers(bool s);
    bool drives() const { return drives_; }
    void SetDrives(bool d);
    bool handbrake() const { return handbrake_; }
    void SetHandbrake(bool h);
    // A ski slides rather than rolls: its visual is not spun.
    bool spins() const { return spins_; }
    void SetSpins(bool s) { spins_ = s; }

    // Whether its ray touched ground at the latest step; false while disabled or unbuilt.
    bool isGrounded() const { return grounded_; }
    // How far the suspension is drawn out at the latest step (rest length when unbuilt).
    float suspensionLength() const { return suspensionLength_; }

    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kDefaultStiffness = 20.0f;

private:
    friend struct RaycastVehicle;
    friend class VehicleController;
    void Changed();
    // The wheel's name for warnings: "Chassis/WheelFL".
    std::string Describe() const;
    float Checked(float value, float fallback, const char* what);

    float radius_ = 0.3f;
    float restLength_ = 0.3f;
    float travel_ = 0.2f;
    float stiffness_ = kDefaultStiffness;
    float compression_ = 2.3f;
    float relaxation_ = 4.4f;
    float frictionSlip_ = 1.5f;
    float rollInfluence_ = 0.1f;
    bool steers_ = false;
    bool drives_ = false;
    bool handbrake_ = false;
    bool spins_ = true;
    bool grounded_ = false;
    float suspensionLength_ = 0.3f;
    float spin_ = 0;  // radians rolled, for the visual
};

// Turns the Rigidbody on its object into a raycast vehicle (Bullet's btRaycastVehicle): each
// enabled VehicleWheel below it casts a ray down its suspension every fixed step, the suspension
// holds the chassis up and the wheels' friction drives, brakes and steers it. It has no input of
// its own: the game writes the four inputs, which are applied once per fixed step from what was
// last written, so a drive covers the same ground at any frame rate. The controller reads no
// clock. The vehicle is built when the chassis body is (while the body is dynamic) and rebuilt
// with it, and removed with it; disabling and enabling the controller rebuilds it too.
class VehicleController : public Behaviour {
public:
    VehicleController();
    ~VehicleController() override;

    // Tuning: forces in newtons for the whole vehicle (drive shared by the driving wheels, brake
    // per wheel), speeds in m/s, angles in degrees.
    float driveForce() const { return driveForce_; }
    void SetDriveForce(float f);
    float brakeForce() const { return brakeForce_; }
    void SetBrakeForce(float f);
    float handbrakeForce() const { return handbrakeForce_; }
    void SetHandbrakeForce(float f);
    float maxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float s);
    float maxReverseSpeed() const { return maxReverseSpeed_; }
    void SetMaxReverseSpeed(float s);
    float maxSteerAngle() const { return maxSteerAngle_; }
    void SetMaxSteerAngle(float a);
    // The steering's reach at maxSpeed: from standstill to there it shrinks linearly towards it.
    float highSpeedSteerAngle() const { return highSpeedSteerAngle_; }
    void SetHighSpeedSteerAngle(float a);
    // Rolling resistance per wheel in contact, so that a machine left alone slows to a stop.
    float rollingResistance() const { return rollingResistance_; }
    void SetRollingResistance(float f);

    // The four inputs: steer -1 (left) .. 1, throttle -1 (backwards) .. 1, brake and handbrake
    // 0 .. 1. Values out of range are clamped; a value that is not finite is refused with a
    // warning and the last one stays.
    void SetSteerInput(float v);
    void SetThrottleInput(float v);
    void SetBrakeInput(float v);
    void SetHandbrakeInput(float v);
    float steerInput() const { return steer_; }
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    float handbrakeInput() const { return handbrake_; }

    // Metres a second along the chassis' forward axis, negative when rolling backwards.
    float ForwardSpeed() const;
    // The steering angle of the latest step, degrees (positive to the right).
    float SteeringAngle() const { return steeringAngle_; }
    // A simple engine for the sound: the gear from the speed (-1 reversing, 0 standing, 1..4) and
    // revolutions a minute within it.
    int Gear() const;
    float EngineRpm() const;
    static constexpr int kGears = 4;
    static constexpr float kIdleRpm = 900, kMaxRpm = 6500;

    // A paused vehicle is frozen: its body kinematic and still, its inputs ignored until it is
    // resumed (the body is then dynamic again, from rest).
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    Rigidbody* body() const;
    const std::vector<VehicleWheel*>& wheels() const { return wheels_; }
    // Whether the Bullet vehicle exists now (a dynamic, simulated chassis).
    bool isBuilt() const;
    // Rays the wheels cast since the vehicle was built (a disabled wheel casts none).
    long long rayCasts() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct RaycastVehicle;
    friend class VehicleWheel;
    void Register();
    void Unregister();
    void WheelsChanged();
    float Checked(float v, const char* what, float minimum) const;

    float driveForce_ = 1000;
    float brakeForce_ = 1200;
    float handbrakeForce_ = 3000;
    float maxSpeed_ = 15;
    float maxReverseSpeed_ = 4;
    float maxSteerAngle_ = 25;
    float highSpeedSteerAngle_ = 8;
    float rollingResistance_ = 20;
    float steer_ = 0, throttle_ = 0, brake_ = 0, handbrake_ = 0;
    float steeringAngle_ = 0;
    bool paused_ = false;
    bool wasKinematic_ = false;
    Ref<Rigidbody> body_;
    std::vector<VehicleWheel*> wheels_;
    std::unique_ptr<RaycastVehicle> vehicle_;
};

}  // namespace engine

// The raycast vehicle over Bullet's btRaycastVehicle: built on the chassis body's Bullet object,
// its wheels' rays cast through a raycaster of our own that skips the vehicle's own colliders and
// every trigger.
#include "engine/physics/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Bullet's cap on one wheel's suspension force: far above the snowmobile's share of its weight,
// so only a hard landing reaches it.
constexpr float kMaxSuspensionForce = 20000.0f;

// A linear search by address. Null means the simulation holds no proxy for the body, so callers
// test the result before using it.
BodyProxy* ProxyOf(const PhysicsWorld::Impl& impl, const Rigidbody* body) {
    for (const auto& bp : impl.bodies)
        if (bp->body == body) return bp.get();
    return nullptr;
}
}  // namespace

// Joins a controller to the simulation, both as an attachment told when the chassis' Bullet body
// is built or dropped and as the raycaster Bullet calls for each wheel. It lives as long as the
// controller, while the action inside comes and goes: Join registers, BodyBuilt makes the action,
// and each step runs ApplyInputs, Bullet's update (which calls castRay) and ReadBack.
struct RaycastVehicle final : BodyAttachment, btVehicleRaycaster {
    // Applies the inputs before Bullet's own update, each step, and reads the wheels back after.
    class Action final : public btRaycastVehicle {
    public:
        Action(const btVehicleTuning& tuning, btRigidBody* chassis, RaycastVehicle& owner)
            : btRaycastVehicle(tuning, chassis, &owner), owner_(owner) {}
        void updateAction(btCollisionWorld* world, btScalar step) override {
            owner_.ApplyInputs(step);
            btRaycastVehicle::updateAction(world, step);
            owner_.ReadBack();
        }

    private:
        RaycastVehicle& owner_;
    };

    explicit RaycastVehicle(VehicleController& o) : owner(o) {}
    ~RaycastVehicle() override { Leave(); }

    VehicleController& owner;
    Rigidbody* body = nullptr;  // the chassis as registered (its Ref may read empty while it goes)
    PhysicsWorld::Impl* impl = nullptr;
    // Expires with the physics world, after which impl dangles. Leave and Drop ask Alive() before
    // they touch impl, so a controller may outlive its world.
    std::weak_ptr<int> alive;
    BodyProxy* proxy = nullptr;
    std::unique_ptr<Action> action;
    // Where the chassis' axes lie in its Bullet frame (the body's centre may turn them).
    btVector3 forwardLocal{0, 0, 1};
    btMatrix3x3 bodyAxes = btMatrix3x3::getIdentity();  // the object's axes in the Bullet frame
    long long casts = 0;

    bool Alive() const { return impl && !alive.expired(); }

    // Leaves first, so joining again never lists this attachment twice. The vehicle is built at
    // once only if the chassis already has an up-to-date Bullet body; otherwise it waits for
    // BodyBuilt.
    void Join(PhysicsWorld& world, Rigidbody& chassis) {
        Leave();
        body = &chassis;
        impl = world.impl();
        alive = impl->alive;
        impl->attachments.push_back(this);
        if (BodyProxy* bp = ProxyOf(*impl, &chassis); bp && bp->rb && !bp->dirty) BodyBuilt(*bp);
    }

    void Leave() {
        // Drop has to come before impl is cleared, since it takes the action out of the dynamics
        // world through impl.
        Drop();
        if (Alive()) std::erase(impl->attachments, static_cast<BodyAttachment*>(this));
        impl = nullptr;
        body = nullptr;
    }

    const Rigidbody* AttachedBody() const override { return body; }

    void BodyBuilt(BodyProxy& bp) override {
        // The old action holds a raw pointer to the previous Bullet body, so it goes before a new
        // one is made, and also when the checks below decide that no vehicle is wanted.
        Drop();
        if (!bp.rb || bp.rb->isStaticOrKinematicObject() || owner.paused_) return;
        proxy = &bp;
        // The centre is the pose of Bullet's frame within the object's. Points need its full
        // inverse; directions need only the rotation, whose transpose is its inverse.
        const btTransform toBullet = bp.centre.inverse();
        const btMatrix3x3 axes = bp.centre.getBasis().transpose();
        forwardLocal = axes * btVector3(0, 0, 1);
        bodyAxes = axes;
        btRaycastVehicle::btVehicleTuning tuning;
        action = std::make_unique<Action>(tuning, bp.rb.get(), *this);
        // Axis indices for right, up and forward: x, y and z.
        action->setCoordinateSystem(0, 1, 2);
        Transform* root = owner.transform();
        // Only position and rotation are undone, not scale, so a wheel's offset stays in world
        // units even under a scaled root.
        const Quaternion toRoot = Quaternion::Inverse(root->rotation());
        // Disabled wheels are added too, so that Bullet's wheel i is always wheels_[i]. The
        // per-step code indexes both lists with the same number and relies on this.
        for (VehicleWheel* w : owner.wheels_) {
            const Vector3 local = toRoot * (w->transform()->position() - root->position());
            btWheelInfo& info = action->addWheel(toBullet * ToBt(local), axes * btVector3(0, -1, 0),
                                                 axes * btVector3(-1, 0, 0), w->restLength_, w->radius_, tuning,
                                                 w->steers_);
            info.m_suspensionStiffness = w->stiffness_;
            info.m_wheelsDampingCompression = w->compression_;
            info.m_wheelsDampingRelaxation = w->relaxation_;
            info.m_frictionSlip = w->frictionSlip_;
            info.m_rollInfluence = w->rollInfluence_;
            // Bullet takes the travel in centimetres: 0.3 m becomes 30.
            info.m_maxSuspensionTravelCm = w->travel_ * 100.0f;
            info.m_maxSuspensionForce = kMaxSuspensionForce;
        }
        impl->dynamics->addAction(action.get());
    }

    void BodyDropped() override { Drop(); }

    // Takes the action out of the dynamics world before destroying it, or the next step would call
    // a dead object. The wheels then read as hanging free at rest length, and the proxy is null,
    // so ForwardSpeed must not be called until the next BodyBuilt.
    void Drop() {
        if (action && Alive()) impl->dynamics->removeAction(action.get());
        action.reset();
        proxy = nullptr;
        for (VehicleWheel* w : owner.wheels_) {
            w->grounded_ = false;
            w->suspensionLength_ = w->restLength_;
        }
    }

    // Signed speed along the chassis' forward axis, negative in reverse. Needs a built vehicle, as
    // it reads the proxy.
    float ForwardSpeed() const {
        const btRigidBody& rb = *proxy->rb;
        return static_cast<float>(rb.getLinearVelocity().dot(rb.getWorldTransform().getBasis() * forwardLocal));
    }

    void ApplyInputs(btScalar dt) {
        VehicleController& c = owner;
        const float v = ForwardSpeed();
        // The steering limit slides from the low-speed angle to the high-speed one. With 35 and 15
        // degrees and a top speed of 20, a speed of 10 gives a share of 0.5 and a limit of 25
        // degrees. A top speed of zero uses the high-speed angle throughout.
        const float share = c.maxSpeed_ > 0 ? Mathf::Clamp01(std::fabs(v) / c.maxSpeed_) : 1.0f;
        const float reach = c.maxSteerAngle_ + (c.highSpeedSteerAngle_ - c.maxSteerAngle_) * share;
        c.steeringAngle_ = c.steer_ * reach;
        float engine = 0;
        // Past the limit the drive is cut and the machine coasts; nothing slows it to the limit.
        // Negative throttle while still rolling forward passes the second test, so it pulls
        // against the motion until reverse speed is reached.
        if (c.throttle_ > 0 && v < c.maxSpeed_) engine = c.throttle_ * c.driveForce_;
        if (c.throttle_ < 0 && v > -c.maxReverseSpeed_) engine = c.throttle_ * c.driveForce_;
        int driven = 0;
        // The drive force is split among the enabled driven wheels: 3000 over two gives 1500 each,
        // and switching one off sends the whole force to the other. A count of zero would divide
        // by zero, hence the test below.
        for (VehicleWheel* w : c.wheels_) driven += w->drives_ && w->isActiveAndEnabled();
        for (int i = 0; i < action->getNumWheels(); ++i) {
            VehicleWheel* w = c.wheels_[static_cast<size_t>(i)];
            // Bullet's brake is the most impulse a wheel's rolling friction gives in one step.
            float stop = c.rollingResistance_ + c.brake_ * c.brakeForce_;
            if (w->handbrake_) stop += c.handbrake_ * c.handbrakeForce_;
            action->setBrake(stop * static_cast<float>(dt), i);
            action->applyEngineForce(w->drives_ && driven > 0 ? engine / static_cast<float>(driven) : 0.0f, i);
            // Bullet steers to the left for a positive angle about the up axis.
            action->setSteeringValue(w->steers_ ? -c.steeringAngle_ * Mathf::Deg2Rad : 0.0f, i);
        }
        // A sleeping body would not respond to the forces, so input keeps it awake. Rolling
        // resistance alone does not, which lets a parked machine fall asleep.
        if (engine != 0 || c.steer_ != 0 || c.brake_ != 0 || c.handbrake_ != 0) proxy->rb->activate(true);
        HoldOnHandbrake(dt);
    }

    // Bullet's wheel brake only slows a rolling wheel (each step it takes away a share of the
    // speed), so on a slope a braked machine creeps down. A held handbrake on a machine that has
    // (nearly) stopped acts as static friction instead: up to its force, it cancels the speed
    // along the ground and the pull of gravity down the slope for the next step.
    void HoldOnHandbrake(btScalar dt) {
        VehicleController& c = owner;
        if (c.handbrake_ <= 0 || c.throttle_ != 0) return;
        int holding = 0;
        // Contacts here are those of the previous step, because the inputs are applied before
        // Bullet casts this step's rays.
        for (int i = 0; i < action->getNumWheels(); ++i)
            if (c.wheels_[static_cast<size_t>(i)]->handbrake_ && action->getWheelInfo(i).m_raycastInfo.m_isInContact) ++holding;
        if (holding == 0) return;
        btRigidBody& rb = *proxy->rb;
        // The object's own up axis, taken through the Bullet frame into the world. It stands in
        // for the ground's normal, so on a slope the hold works in the plane of the chassis.
        const btVector3 up = (rb.getWorldTransform().getBasis() * (bodyAxes * btVector3(0, 1, 0))).normalized();
        const btVector3 v = rb.getLinearVelocity();
        const btVector3 along = v - up * v.dot(up);
        constexpr btScalar kHoldSpeed = 0.5f;
        if (along.length() > kHoldSpeed) return;
        const btVector3 g = rb.getGravity();
        const btVector3 pull = g - up * g.dot(up);
        const btScalar mass = rb.getInvMass() > 0 ? 1 / rb.getInvMass() : 0;
        // The impulse that cancels the present creep plus what gravity will add in one step. For
        // 200 kg creeping at 0.1 m/s under a pull of 2 m/s² and a step of 0.02 s, that is (0.1 +
        // 0.04) * 200 = 28 N*s.
        btVector3 impulse = -(along + pull * dt) * mass;
        const btScalar most = c.handbrake_ * c.handbrakeForce_ * static_cast<btScalar>(holding) * dt;
        // Beyond the brake's strength the impulse is shortened but keeps its direction, so a steep
        // slope still drags the machine down. Two wheels at 1500 N over 0.02 s can give 60 N*s,
        // enough for the 28 above. A zero impulse never reaches the division.
        if (impulse.length() > most) impulse *= most / impulse.length();
        rb.applyCentralImpulse(impulse);
    }

    void ReadBack() {
        for (int i = 0; i < action->getNumWheels(); ++i) {
            VehicleWheel* w = owner.wheels_[static_cast<size_t>(i)];
            const btWheelInfo& info = action->getWheelInfo(i);
            w->grounded_ = w->isActiveAndEnabled() && info.m_raycastInfo.m_isInContact;
            w->suspensionLength_ = info.m_raycastInfo.m_suspensionLength;
            w->spin_ = info.m_rotation;
            PoseVisual(*w, info);
        }
    }

    // The wheel's own frame is the chassis' turned by nothing: the visual hangs below it at the
    // suspension's length, turned by the steering and rolled by the ground.
    void PoseVisual(VehicleWheel& w, const btWheelInfo& info) {
        // The child is optional. Its local position and rotation are overwritten every step, so an
        // offset for the model belongs on an object below it.
        Transform* visual = w.transform()->Find("visual");
        if (!visual) return;
        visual->SetLocalPosition({0, -info.m_raycastInfo.m_suspensionLength, 0});
        const float roll = w.spins_ ? -info.m_rotation * Mathf::Rad2Deg : 0.0f;
        const float steer = w.steers_ ? owner.steeringAngle_ : 0.0f;
        // The roll is applied first and the steering after it, so the rolling axle turns with the
        // steered wheel. The other order would make a steered wheel wobble.
        visual->SetLocalRotation(Quaternion::Euler(0, steer, 0) * Quaternion::Euler(roll, 0, 0));
    }

    // The wheel whose ray this is: Bullet casts from the wheel's own hard point.
    int WheelOf(const btVector3& from) const {
        // Matched by address, not by value: Bullet passes a reference to the hard point stored in
        // the wheel itself. Two wheels at the same place are still told apart, and a ray from
        // elsewhere gives -1.
        for (int i = 0; i < action->getNumWheels(); ++i)
            if (&action->getWheelInfo(i).m_raycastInfo.m_hardPointWS == &from) return i;
        return -1;
    }

    struct Ray final : btCollisionWorld::ClosestRayResultCallback {
        const RaycastVehicle& vehicle;
        Ray(const btVector3& from, const btVector3& to, const RaycastVehicle& v)
            : ClosestRayResultCallback(from, to), vehicle(v) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
            // Only the ray's mask is asked. Bullet's default test also wants the object's mask to
            // accept the ray's group, which is left out here.
            if ((p->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
            auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
            if (obj->getUserIndex() == kTriggerKind) return false;
            if (obj == vehicle.proxy->rb.get()) return false;
            // The vehicle's own parts, and whoever rides it.
            const Transform* root = vehicle.owner.transform();
            // An object with a body is judged by where that body hangs in the hierarchy, and one
            // without by its collider. Whatever is parented below the vehicle is passed through,
            // and the ray goes on to what lies beneath.
            if (const Rigidbody* b = vehicle.impl->BodyOf(obj)) return !b->transform()->IsChildOf(root);
            if (const Collider* c = vehicle.impl->ColliderOf(obj, -1)) return !c->transform()->IsChildOf(root);
            return true;
        }
    };

    // Null tells Bullet that the wheel is in the air. A disabled wheel gets that answer without a
    // cast and is not counted. On a hit, the fraction runs from 0 at the hard point to 1 at the
    // ray's end, and the normal is turned to face the ray's origin.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const int wheel = WheelOf(from);
        if (wheel >= 0 && !owner.wheels_[static_cast<size_t>(wheel)]->isActiveAndEnabled()) return nullptr;
        ++casts;
        Ray ray(from, to, *this);
        ray.m_collisionFilterMask = Physics::CollisionMask(owner.gameObject()->layer());
        impl->dynamics->rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        btVector3 normal = ray.m_hitNormalWorld.normalized();
        // Two-sided ground may answer from its underside.
        if (normal.dot(to - from) > 0) normal = -normal;
        result.m_hitNormalInWorld = normal;
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }
};

// ---------------------------------------------------------------------------------------------
// Wheels.

std::string VehicleWheel::Describe() const {
    // The search begins at the parent, as it does in Changed, so a wheel without one is reported
    // under "no vehicle".
    const Transform* parent = transform()->parent();
    VehicleController* vehicle = parent ? parent->gameObject()->GetComponentInParent<VehicleController>() : nullptr;
    return (vehicle ? vehicle->name() : std::string("no vehicle")) + "/" + name();
}

// Zero, negative, infinite and NaN values all fail the test and are replaced by the fallback with
// a warning, so the stored value is always usable.
float VehicleWheel::Checked(float value, float fallback, const char* what) {
    if (std::isfinite(value) && value > 0) return value;
    Log::Warning(std::string("[VehicleWheel] ") + Describe() + ": a " + what + " of " + std::to_string(value) +
                 " is not above zero; it is " + std::to_string(fallback));
    return fallback;
}

void VehicleWheel::SetRadius(float r) {
    radius_ = Checked(r, 0.001f, "radius");
    Changed();
}
void VehicleWheel::SetSuspensionRestLength(float l) {
    restLength_ = Checked(l, 0.001f, "suspension rest length");
    // The reading follows at once, so nobody sees the old length before the next step.
    suspensionLength_ = restLength_;
    Changed();
}
void VehicleWheel::SetSuspensionTravel(float t) {
    travel_ = Checked(t, 0.001f, "suspension travel");
    Changed();
}
void VehicleWheel::SetStiffness(float s) {
    stiffness_ = Checked(s, kDefaultStiffness, "suspension stiffness");
    Changed();
}
void VehicleWheel::SetCompressionDamping(float d) {
    // Negative damping becomes zero, while a value that is not finite leaves the old one in place
    // without a warning.
    compression_ = std::isfinite(d) ? std::max(0.0f, d) : compression_;
    Changed();
}
void VehicleWheel::SetRelaxationDamping(float d) {
    relaxation_ = std::isfinite(d) ? std::max(0.0f, d) : relaxation_;
    Changed();
}
void VehicleWheel::SetFrictionSlip(float f) {
    frictionSlip_ = std::isfinite(f) ? std::max(0.0f, f) : frictionSlip_;
    Changed();
}
void VehicleWheel::SetRollInfluence(float r) {
    rollInfluence_ = std::isfinite(r) ? r : rollInfluence_;
    Changed();
}
void VehicleWheel::SetSteers(bool s) {
    steers_ = s;
    Changed();
}
void VehicleWheel::SetDrives(bool d) {
    drives_ = d;
    Changed();
}
void VehicleWheel::SetHandbrake(bool h) {
    handbrake_ = h;
    Changed();
}

// Reaches the controller above the wheel, which rebuilds the whole vehicle if it is registered.
// Each setter call on a live vehicle therefore costs a rebuild, even when the value is the same;
// setting wheels up before the controller is enabled avoids that.
void VehicleWheel::Changed() {
    const Transform* parent = transform()->parent();
    if (VehicleController* vehicle = parent ? parent->gameObject()->GetComponentInParent<VehicleController>() : nullptr)
        vehicle->WheelsChanged();
}

// A wheel switched on or off keeps its place: the disabled one only stops casting its ray.
void VehicleWheel::OnEnable() {}
void VehicleWheel::OnDisable() {
    grounded_ = false;
    suspensionLength_ = restLength_;
}

// ---------------------------------------------------------------------------------------------
// The controller.

VehicleController::VehicleController() : vehicle_(std::make_unique<RaycastVehicle>(*this)) {}
VehicleController::~VehicleController() { vehicle_->Leave(); }

// NAN is the sign for a refused value, which the setters below test for. A finite value is raised
// to the minimum: -5 with a minimum of 0 gives 0.
float VehicleController::Checked(float v, const char* what, float minimum) const {
    if (std::isfinite(v)) return std::max(minimum, v);
    Log::Warning(std::string("[VehicleController] refused a ") + what + " that is not finite on " + name());
    return NAN;
}

// Each setter keeps the old value when the new one is refused. No rebuild is needed, unlike for
// the wheels, because ApplyInputs reads these fields afresh every step.
#define KELVARO_VEHICLE_SETTING(Setter, field, what)      \
    void VehicleController::Setter(float v) {             \
        const float checked = Checked(v, what, 0.0f);     \
        if (!std::isnan(checked)) field = checked;        \
    }
KELVARO_VEHICLE_SETTING(SetDriveForce, driveForce_, "drive force")
KELVARO_VEHICLE_SETTING(SetBrakeForce, brakeForce_, "brake force")
KELVARO_VEHICLE_SETTING(SetHandbrakeForce, handbrakeForce_, "handbrake force")
KELVARO_VEHICLE_SETTING(SetMaxSpeed, maxSpeed_, "top speed")
KELVARO_VEHICLE_SETTING(SetMaxReverseSpeed, maxReverseSpeed_, "reverse speed")
KELVARO_VEHICLE_SETTING(SetMaxSteerAngle, maxSteerAngle_, "steering angle")
KELVARO_VEHICLE_SETTING(SetHighSpeedSteerAngle, highSpeedSteerAngle_, "high-speed steering angle")
KELVARO_VEHICLE_SETTING(SetRollingResistance, rollingResistance_, "rolling resistance")
#undef KELVARO_VEHICLE_SETTING

namespace {
// Clamps to lo..1: with lo at 0, -0.3 becomes 0, and 1.7 becomes 1. A refused input returns false
// and leaves the last one in force.
bool Input(float v, float lo, float& out, const char* what, const VehicleController& c) {
    if (!std::isfinite(v)) {
        Log::Warning(std::string("[VehicleController] refused a ") + what + " input that is not finite on " + c.name());
        return false;
    }
    out = std::clamp(v, lo, 1.0f);
    return true;
}
}  // namespace

void VehicleController::SetSteerInput(float v) { Input(v, -1, steer_, "steering", *this); }
void VehicleController::SetThrottleInput(float v) { Input(v, -1, throttle_, "throttle", *this); }
void VehicleController::SetBrakeInput(float v) { Input(v, 0, brake_, "brake", *this); }
void VehicleController::SetHandbrakeInput(float v) { Input(v, 0, handbrake_, "handbrake", *this); }

float VehicleController::ForwardSpeed() const {
    // Without a built vehicle (paused, kinematic or not yet simulated) the body's own velocity
    // answers instead.
    if (vehicle_->action) return vehicle_->ForwardSpeed();
    Rigidbody* b = body_.Get();
    return b ? Vector3::Dot(b->velocity(), transform()->forward()) : 0.0f;
}

// Reverse is -1 and neutral is 0 between -0.5 and 0.5; above that, the top speed is cut into
// kGears equal bands. If there were 4 and the top speed were 20, a speed of 12 would give 1 +
// int(2.4) = 3. At top speed the sum is kGears + 1, which the min brings back.
int VehicleController::Gear() const {
    const float v = ForwardSpeed();
    if (v < -0.5f) return -1;
    if (v < 0.5f) return 0;
    const float share = maxSpeed_ > 0 ? Mathf::Clamp01(v / maxSpeed_) : 1.0f;
    return std::min(kGears, 1 + static_cast<int>(share * kGears));
}

float VehicleController::EngineRpm() const {
    const int gear = Gear();
    if (gear == 0) return kIdleRpm;
    const float v = std::fabs(ForwardSpeed());
    // The revs climb from idle to the maximum across each gear's band and drop back at a change.
    // In the example for Gear, bands are 5 wide, so 12 in third gear lies (12 - 10) / 5 = 0.4 of
    // the way up.
    const float band = gear < 0 ? maxReverseSpeed_ : maxSpeed_ / kGears;
    const float within = band > 0 ? Mathf::Clamp01((gear < 0 ? v : v - band * static_cast<float>(gear - 1)) / band) : 1.0f;
    return kIdleRpm + (kMaxRpm - kIdleRpm) * within;
}

void VehicleController::SetPaused(bool paused) {
    // A repeated pause must not get past here: it would record the kinematic state set by the
    // first one as the state to restore.
    if (paused == paused_) return;
    // Set before anything can rebuild the vehicle, since BodyBuilt refuses while this is true.
    paused_ = paused;
    Rigidbody* b = body_.Get();
    if (paused) {
        vehicle_->Drop();
        if (b) {
            wasKinematic_ = b->isKinematic();
            b->SetVelocity({});
            b->SetAngularVelocity({});
            b->SetIsKinematic(true);
        }
        return;
    }
    if (b) {
        b->SetIsKinematic(wasKinematic_);
        b->SetVelocity({});
        b->SetAngularVelocity({});
    }
    // The body's rebuild (it leaves kinematic) builds the vehicle; one that stayed as it was is
    // built here.
    if (b && vehicle_->Alive())
        if (BodyProxy* bp = ProxyOf(*vehicle_->impl, b); bp && bp->rb && !bp->dirty) vehicle_->BodyBuilt(*bp);
}

Rigidbody* VehicleController::body() const { return body_.Get(); }
bool VehicleController::isBuilt() const { return vehicle_->action != nullptr; }
long long VehicleController::rayCasts() const { return vehicle_->casts; }

void VehicleController::Awake() { body_ = GetComponent<Rigidbody>(); }

void VehicleController::OnEnable() { Register(); }
void VehicleController::OnDisable() { Unregister(); }
void VehicleController::OnDestroy() { Unregister(); }

// Runs on enabling and again whenever a wheel changes. The order matters: Unregister drops the
// action that indexes the old wheel list, then the list is gathered anew with disabled wheels
// included, and Join comes last because it may build the vehicle from that list straight away. The
// ray count restarts each time.
void VehicleController::Register() {
    Unregister();
    Rigidbody* b = body_.Get();
    if (!b) b = GetComponent<Rigidbody>();
    body_ = b;
    if (!b) {
        Log::Warning("[VehicleController] " + name() + " needs a Rigidbody on its object");
        return;
    }
    wheels_.clear();
    for (VehicleWheel* w : gameObject()->GetComponentsInChildren<VehicleWheel>(true)) wheels_.push_back(w);
    vehicle_->casts = 0;
    vehicle_->Join(PhysicsWorld::Of(gameObject()->world()), *b);
}

void VehicleController::Unregister() { vehicle_->Leave(); }

void VehicleController::WheelsChanged() {
    // While disabled or not registered there is nothing to rebuild; the next OnEnable reads the
    // new wheel settings.
    if (isActiveAndEnabled() && vehicle_->impl) Register();
}

}  // namespace engine

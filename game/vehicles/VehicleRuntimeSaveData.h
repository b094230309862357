#pragma once
#include <limits>
#include <optional>
#include <string>

#include "game/shell/save/LightVector3.h"
#include "game/shell/scenes/SceneNames.h"

// The slot's vehicle pose and state: one record per slot, so only the vehicle of the scene saved
// last comes back.
class VehicleRuntimeSaveData {
public:
    bool HasSavedState = false;
    // The vehicle's save id.
    std::string VehicleId;
    // The scene the vehicle was saved in.
    SceneNames Scene = SceneNames::SCENE_01;
    // World position of the physics body, metres.
    std::optional<LightVector3> Position;
    // World rotation as Euler angles in degrees, each 0..360.
    std::optional<LightVector3> EulerAngles;
    // Any of the three handbrakes was on.
    bool IsHandbrakeApplied = false;
    // The driver was climbing in or at the wheel.
    bool WasDriving = false;

    template <class A>
    void Serialize(A& a) {
        a("HasSavedState", HasSavedState);
        a("VehicleId", VehicleId);
        a("Scene", Scene);
        if constexpr (A::IsReading) {
            ReadPose(a, "Position", Position);
            ReadPose(a, "EulerAngles", EulerAngles);
        } else {
            a("Position", Position);
            a("EulerAngles", EulerAngles);
        }
        a("IsHandbrakeApplied", IsHandbrakeApplied);
        a("WasDriving", WasDriving);
    }

private:
    // A component the reader could not take (null, a string) stays NaN, so the record is refused
    // as not finite instead of putting the machine at 0 on that axis.
    template <class A>
    static void ReadPose(A& a, const char* name, std::optional<LightVector3>& pose) {
        if (!a.HoldsField(name) || a.HoldsNull(name)) {
            a(name, pose);
            return;
        }
        LightVector3 read;
        read.x = read.y = read.z = std::numeric_limits<float>::quiet_NaN();
        a(name, read);
        pose = read;
    }
};

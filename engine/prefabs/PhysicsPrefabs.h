#pragma once

namespace engine {

// Scene-file values for physics on any prefab: "collider" ("Box", "Sphere", "Capsule", "Mesh",
// "ConvexMesh", or an object with "type", sizes and "trigger"; false removes the prefab's own),
// "rigidbody" (true or an object: "mass", "kinematic", "gravity", "drag", "angularDrag",
// "interpolate", "velocity"), "hinge" ("anchor", "axis", "min", "max", "connectedBody" path) and
// "character" ("maxWalkSpeed", "jumpImpulse", "stepHeight", "walkableSlope", "radius", "height"),
// "vehicle" (a VehicleController: "driveForce", "brakeForce", "handbrakeForce", "maxSpeed",
// "maxReverseSpeed", "maxSteerAngle", "highSpeedSteerAngle", "rollingResistance") and "wheel" (a
// VehicleWheel: "radius", "restLength", "travel", "stiffness", "compression", "relaxation",
// "frictionSlip", "rollInfluence", "steers", "drives", "handbrake", "spins").
void RegisterPhysicsPrefabs();

}  // namespace engine

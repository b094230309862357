#pragma once
#include "engine/core/Curve.h"
#include "engine/core/Vector2.h"

// The movement constants of the player's controls, from content/settings/ControlSettings.json;
// the initialisers are the defaults of a new asset. Several fields are read by nobody (the look
// clamp uses its own constant limits); they are kept so the file's shape stays the asset's.
class ControlSettings {
public:
    engine::Vector2 MouseSensitivity{1.0f, 1.0f};
    // Per-axis scale of the look field's input.
    engine::Vector2 MobileMouseSensitivity{1.0f, 1.0f};
    float MinPitch = -80.0f;
    float MaxPitch = 80.0f;
    // Base walk speed, before every factor.
    float MoveSpeed = 0.65f;
    float RotationSpeed = 25.0f;
    // Head bob cycles per second of walking.
    float HeadFloatSpeed = 1.3f;
    // Scales the head's default height over one bob cycle (phase 0..1).
    engine::Curve HeadBobFloatingCurve;
    // Walk-speed factor at a load of 0.5 (x) and of 1.5 and more (y). The default (0, 0) stands the
    // player still: the asset must set it.
    engine::Vector2 WeightCoefficientRange{0.0f, 0.0f};
    float MaxWeightSpeedBonus = 1.1f;
    float MinOverweightJumpImpulseMultiplier = 0.5f;
    float WeightLoadForMinimumJumpImpulse = 1.5f;
    // Walk-speed factor while sprinting.
    float RunMultiplier = 0.0f;
    float MinTimeToFalling = 0.0f;
    float MinForceToFalling = 0.0f;
    float FallingDamagePerForce = 0.0f;
    float CrawlSpeedCoefficient = 0.5f;
    // Head height offset while crawling, in metres.
    float CrawlOffset = -0.5f;
    // Seconds of the sit-down and of the stand-up.
    float SitTime = 1.0f;
    // Scale of backward stick input.
    float BackMoveSpeed = 0.75f;

    // The file's values, or the defaults (logged) when it cannot be read.
    static ControlSettings Load();

    template <class A>
    void Serialize(A& a) {
        a("MouseSensitivity", MouseSensitivity);
        a("MobileMouseSensitivity", MobileMouseSensitivity);
        a("MinPitch", MinPitch);
        a("MaxPitch", MaxPitch);
        a("MoveSpeed", MoveSpeed);
        a("RotationSpeed", RotationSpeed);
        a("HeadFloatSpeed", HeadFloatSpeed);
        a("HeadBobFloatingCurve", HeadBobFloatingCurve);
        a("WeightCoefficientRange", WeightCoefficientRange);
        a("MaxWeightSpeedBonus", MaxWeightSpeedBonus);
        a("MinOverweightJumpImpulseMultiplier", MinOverweightJumpImpulseMultiplier);
        a("WeightLoadForMinimumJumpImpulse", WeightLoadForMinimumJumpImpulse);
        a("RunMultiplier", RunMultiplier);
        a("MinTimeToFalling", MinTimeToFalling);
        a("MinForceToFalling", MinForceToFalling);
        a("FallingDamagePerForce", FallingDamagePerForce);
        a("CrawlSpeedCoefficient", CrawlSpeedCoefficient);
        a("CrawlOffset", CrawlOffset);
        a("SitTime", SitTime);
        a("BackMoveSpeed", BackMoveSpeed);
        a.CheckRange("SitTime", SitTime, 0.0f, 60.0f, 1.0f);
    }
};

#pragma once
#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"

enum class CameraShakeType {
    Light = 0,
    Medium = 1,
    Strong = 2,
};
ENGINE_ENUM_NAMES(CameraShakeType, Light, Medium, Strong)

// Shakes the player camera. Until the camera rig's shake is wired, a shake is announced only.
class CameraShakeController {
public:
    static inline engine::Event<CameraShakeType> OnShake;
    static void Shake(CameraShakeType type) { OnShake.Invoke(type); }
};

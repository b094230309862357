#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/storage/EnumTraits.h"

namespace engine {
class Transform;
}

// What a vision ray looks for.
enum class VisionTypes {
    Default = 0,
    MiniGame = 1,
    Collectable = 2,
    Interactable = 3,
};
ENGINE_ENUM_NAMES(VisionTypes, Default, MiniGame, Collectable, Interactable)

// What the player looks at: one ray per kind of object, cast from the player camera. Money picked
// up by looking at it counts as money found in play.
class Vision : public engine::Behaviour {
public:
    static inline engine::Event<int> OnGettingMoney;
    // The player's thought about the tool in hand, already localised.
    static inline engine::Event<const std::string&> OnCallThought;

    // The player camera's transform, the rays' origin.
    engine::Transform* CameraPoint() const;
    void SetCameraPoint(engine::Transform* point);
    // Where the default ray last hit.
    engine::Vector3 Position() const { return _position; }
    engine::Vector3 Normal() const { return _normal; }

    bool IsActive() const { return _isActive; }
    bool IsVisionActive(VisionTypes type) const { return _rays[static_cast<std::size_t>(type)]; }

    void Enable();
    void Disable();
    void EnableVision(VisionTypes type) { _rays[static_cast<std::size_t>(type)] = true; }
    void DisableVision(VisionTypes type) { _rays[static_cast<std::size_t>(type)] = false; }
    // Every ray of that type off, all others on.
    void EnableAllExcept(VisionTypes type);
    // Only the rays of that type on.
    void DisableAllExcept(VisionTypes type);

private:
    engine::Ref<engine::Transform> _cameraPoint;
    engine::Vector3 _position{};
    engine::Vector3 _normal{};
    bool _isActive = true;
    std::array<bool, 4> _rays{true, true, true, true};
};

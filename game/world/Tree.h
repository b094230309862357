#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/world/BreakableObject.h"

namespace engine {
class AudioSource;
class GameObject;
class NavMeshObstacle;
class Rigidbody;
class Transform;
}  // namespace engine

// A tree that falls: its trunk turns into a free body pushed over away from the player, settles,
// lies for a while where the player can still see it and sinks out of sight. The stump stays.
class Tree : public BreakableObject {
public:
    // Every hit, after the base hit and the trunk nudge (experience).
    static inline engine::Event<> OnHitTree;
    // A standing tree was felled, by the player or by another tree (achievements, the tutorial).
    static inline engine::Event<> OnBreakTree;

    static constexpr float BreakForcePower = 18000.0f;
    // Each blow lifts the trunk a little, so the player sees the cut working.
    static constexpr float HitOffset = 0.02f;
    static constexpr float DelayToCheckFell = 1.0f;
    static constexpr float DelayBetweenFellCheck = 0.15f;
    // Radians per second about z at which the crash of the trunk is heard.
    static constexpr float FellForceLimit = 1.15f;
    static constexpr float DelayBeforeLayerChange = 3.0f;
    static constexpr float FallSoundTime = 2.5f;

    struct Parts {
        engine::Rigidbody* trunk = nullptr;
        engine::GameObject* objectToUncutLayer = nullptr;
        std::vector<engine::GameObject*> lods;
        engine::NavMeshObstacle* navObstacle = nullptr;
        engine::AudioSource* fallTreeSource = nullptr;
        engine::AudioSource* fellTreeSource = nullptr;
    };
    void SetParts(const Parts& parts);

    void Hit(HitData& hitData) override;

    engine::Rigidbody* Trunk() const;
    // The push over a fall gets: 18000 times up x d, d the flat direction from the player to the
    // trunk (zero when the player stands on it).
    static engine::Vector3 BreakTorque(engine::Vector3 playerPosition, engine::Vector3 trunkPosition);

protected:
    void Create() override;
    void Break() override;
    void OnLoadRestored() override;
    void OnLoadDestroyed() override;

private:
    void CheckFellTree();
    void DisablePhysic();
    void ChangeLayerToUnbreakable();
    void HideTree();
    void PlayFor(engine::AudioSource* source);
    void SetLodsActive(bool active);
    void SetNavObstacle(bool on);
    void SetTrunkCollidersEnabled(bool on);

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::GameObject> _treeObjectToUncutLayer;
    std::vector<engine::Ref<engine::GameObject>> _lods;
    engine::Ref<engine::NavMeshObstacle> _navObstacle;
    engine::Ref<engine::AudioSource> _fallTreeSource;
    engine::Ref<engine::AudioSource> _fellTreeSource;
    engine::Ref<engine::Transform> _rigidbodyDefaultParent;
    engine::Vector3 _rigidbodyDefaultPosition{};
    engine::Vector3 _rigidbodyDefaultRotation{};
    engine::RoutineHandle _sinkRoutine;
    engine::RoutineHandle _deactivateRoutine;
};

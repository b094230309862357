#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/inventory/Collectable.h"
#include "game/minigames/QuestSaveableObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

class DestroyableDamageTaker;
class DestroyableData;
class Item;
class WinchHolder;

// The winch as a pick-up: within reach only once it has fallen, and its pick-up is remembered by
// the holder.
class WinchCollectable : public Collectable {
public:
    void SetHolder(WinchHolder* holder) { _holder = holder; }
    void SetReachable(bool reachable);
    bool IsReachable() const { return _reachable; }
    void Activate() override;
    void Collect() override;

private:
    engine::Ref<WinchHolder> _holder;
    bool _reachable = false;
};

// The winch hanging from the headframe by its ropes. Each rope the player shoots is flagged in the
// slot; when the last goes the winch falls with a random tumble and lies where it lands to be
// picked up. A winch that comes to rest up on the frame is kicked again every second, and after
// ten kicks put down at the frame's foot.
class WinchHolder : public QuestSaveableObject {
public:
    // Local height under which a fallen winch counts as landed.
    static constexpr float StuckedHeight = 4.0f;
    static constexpr float FallSoundDelay = 1.15f;
    static constexpr float LandCheckDelay = 3.0f;
    static constexpr float StuckRetryDelay = 1.0f;
    static constexpr float LooseRopeHideDelay = 10.0f;
    static constexpr int MaxKicks = 10;

    struct Parts {
        std::vector<DestroyableDamageTaker*> damageTakers;
        engine::GameObject* ropeObject = nullptr;
        const Item* givenItem = nullptr;
        int givenCount = 1;
        engine::Rigidbody* collectableWinchRb = nullptr;
        engine::Collider* collectableCollider = nullptr;
        WinchCollectable* collectable = nullptr;
        engine::Transform* fallbackPoint = nullptr;
        engine::AudioSource* audioSource = nullptr;
        std::shared_ptr<engine::AudioClip> breakSound, fallSound;
    };
    void SetParts(const Parts& parts);

    const std::vector<engine::Ref<DestroyableDamageTaker>>& Ropes() const { return _damageTakers; }
    int Lifes() const { return _lifes; }
    int Kicks() const { return _kicks; }
    bool IsFallen() const { return _fallen; }
    bool IsLanded() const { return _landed; }
    bool IsTaken() const;
    const DestroyableData* Data() const { return _data.get(); }
    WinchCollectable* Collectable() const { return _collectable.Get(); }
    engine::Rigidbody* WinchBody() const { return _collectableWhinchRb.Get(); }
    engine::Transform* WinchTransform() const;

    void OnHit(DestroyableDamageTaker* rope);
    void EnsureDestroyedPartsData();
    bool IsDestroyedPart(int index) const;
    void OnDestroyEvent();
    void PlayFall();
    void DisablePhysicMode();
    // The collectable winch was picked up.
    void OnWinchTaken();

    void Initialize() override;
    void OnNewQuest(const Quest* quest, int currentQuestNumber) override;
    void OnCompleteAllQuests() override;
    void OnPrepareSave() override;
    void OnLoadSave(SaveData& data) override;

private:
    void Kick();
    void Land();
    void HideWinch();
    int IndexOf(const DestroyableDamageTaker* rope) const;
    std::vector<engine::Collider*> PhysicsColliders() const;

    std::vector<engine::Ref<DestroyableDamageTaker>> _damageTakers;
    engine::Ref<engine::GameObject> _ropeObject;
    const Item* _givenItem = nullptr;
    int _givenCount = 1;
    engine::Ref<engine::Rigidbody> _collectableWhinchRb;
    engine::Ref<engine::Collider> _collectableCollider;
    engine::Ref<WinchCollectable> _collectable;
    engine::Ref<engine::Transform> _fallbackPoint;
    engine::Ref<engine::AudioSource> _audiosource;
    std::shared_ptr<engine::AudioClip> _breakSound, _fallSound;
    std::vector<engine::Ref<engine::Collider>> _collectableColliders;
    std::shared_ptr<DestroyableData> _data;
    int _lifes = 0;
    int _kicks = 0;
    bool _fallen = false;
    bool _landed = false;
    // The story is over in this scene: the winch stays hidden whatever a later restore finds.
    bool _storyOver = false;
    bool _resizeLogged = false;
};

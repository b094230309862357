#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/world/BreakableObject.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class Container;

// A loot crate that comes apart board by board: every blow knocks off as many of its boards,
// nearest to the blow first, as the damage is a share of its health; once broken its loot
// container can be opened, and only then.
class DestroyableCrate : public BreakableObject {
public:
    // Every hit, before its boards fly off (experience).
    static inline engine::Event<> OnHitBox;

    static constexpr float PieceSpeed = 5.0f;
    static constexpr float PieceRigidbodyDisableDelay = 10.0f;
    static constexpr float PieceSinkDelay = 11.0f;
    static constexpr float PieceSinkDistance = 5.0f;
    static constexpr float PieceSinkTime = 5.0f;
    static constexpr float PieceLifeTime = 20.0f;

    // Makes board `index` again, under `parent`: a crate restored while its scene stays loaded
    // gets back the boards that flew off and were destroyed.
    using PieceMaker = std::function<engine::Rigidbody*(size_t index, engine::Transform* parent)>;

    struct Parts {
        engine::GameObject* wholeModel = nullptr;
        // Inactive while the crate is whole; holds the boards.
        engine::GameObject* cellsHolder = nullptr;
        std::vector<engine::Rigidbody*> pieces;
        Container* lootContainer = nullptr;
        PieceMaker pieceMaker;
    };
    void SetParts(const Parts& parts);
    // Scene set-up: the container is usually a scene object of its own, listed for saving.
    void SetLootContainer(Container* container);

    void Hit(HitData& hitData) override;

    // The boards still attached, in their order.
    std::vector<engine::Rigidbody*> AttachedPieces() const;
    // How many boards a blow of that damage knocks off, before counting those left: the damage's
    // share of the maximum health times the number of boards, rounded up.
    static int PiecesForDamage(float damage, float maxHealth, size_t pieces);
    Container* LootContainer() const;
    engine::Collider* LootContainerCollider() const;

protected:
    void Create() override;
    void Break() override;
    void OnLoadRestored() override;
    void OnLoadDestroyed() override;

private:
    struct PiecePose {
        engine::Ref<engine::Transform> parent;
        engine::Vector3 position;
        engine::Vector3 rotation;
    };

    void KnockOff(engine::Vector3 hitPosition);
    void RebuildPieces();
    void SetLootColliderEnabled(bool on);
    engine::Routine SinkPiece(engine::Ref<engine::Transform> piece);

    engine::Ref<engine::GameObject> _wholeModel;
    engine::Ref<engine::GameObject> _cellsHolder;
    std::vector<engine::Ref<engine::Rigidbody>> _cellsRb;
    engine::Ref<Container> _lootContainer;
    PieceMaker _pieceMaker;
    std::vector<engine::Ref<engine::Rigidbody>> _cells;
    engine::Ref<engine::Collider> _outlineCollider;
    engine::Ref<engine::Collider> _lootContainerCollider;
    std::vector<PiecePose> _piecePoses;
};

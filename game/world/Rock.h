#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/world/BreakableObject.h"

namespace engine {
class GameObject;
class NavMeshObstacle;
class Rigidbody;
}  // namespace engine

// A rock that shatters: the whole model gives way to its pieces, which fly from the point of the
// last blow (the closer a piece was, the slower it goes), settle and sink away.
class Rock : public BreakableObject {
public:
    // Every hit, after the punch (experience).
    static inline engine::Event<> OnHitRock;

    static constexpr float BreakForcePower = 0.3f;
    static inline const engine::Vector3 HitPunch{0.02f, 0.02f, 0.02f};
    static constexpr float HitPunchTime = 0.2f;

    struct Parts {
        engine::GameObject* rockModel = nullptr;
        engine::NavMeshObstacle* navObstacle = nullptr;
        // Inactive while the rock is whole; its children in the order of `pieces`.
        engine::GameObject* cellsContainer = nullptr;
        std::vector<engine::Rigidbody*> pieces;
    };
    void SetParts(const Parts& parts);

    void Hit(HitData& hitData) override;

    // A piece's velocity (and spin) at the break: normalise(v) x |v|^2 x 0.3, v from the last
    // hit's point to the piece.
    static engine::Vector3 PieceVelocity(engine::Vector3 piece, engine::Vector3 lastHit);
    const std::vector<engine::Ref<engine::Rigidbody>>& Pieces() const { return _cellsRigidbodies; }

protected:
    void Create() override;
    void Break() override;
    void OnLoadRestored() override;
    void OnLoadDestroyed() override;

private:
    void DisablePhysic();
    void HideRock();
    void SetNavObstacle(bool on);

    engine::Ref<engine::GameObject> _rockModel;
    engine::Ref<engine::NavMeshObstacle> _navObstacle;
    engine::Ref<engine::GameObject> _cellsContainer;
    std::vector<engine::Ref<engine::Rigidbody>> _cellsRigidbodies;
    std::vector<engine::Vector3> _cellsDefaultPositions;
    std::vector<engine::Vector3> _cellsDefaultRotations;
};

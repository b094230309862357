/*
 * Takes a loot crate apart in step with the damage it receives. Hit swaps the whole model for the
 * boards, passes the blow to BreakableObject and then releases the number of boards
 * PiecesForDamage gives, each thrown clear, sunk and destroyed. `_cellsRb` keeps a place for every
 * board by index, for a rebuild, while `_cells` shrinks as boards come off. SetParts has to come
 * before Create, which records the poses RebuildPieces puts the boards back to.
 */
#include "game/world/DestroyableCrate.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/inventory/Container.h"
#include "game/shell/routines/KVQLibrary.h"

void DestroyableCrate::SetParts(const Parts& parts) {
    _wholeModel = parts.wholeModel;
    _cellsHolder = parts.cellsHolder;
    _cellsRb.assign(parts.pieces.begin(), parts.pieces.end());
    _lootContainer = parts.lootContainer;
    _pieceMaker = parts.pieceMaker;
}

void DestroyableCrate::SetLootContainer(Container* container) { _lootContainer = container; }
Container* DestroyableCrate::LootContainer() const { return _lootContainer.Get(); }
engine::Collider* DestroyableCrate::LootContainerCollider() const { return _lootContainerCollider.Get(); }

void DestroyableCrate::Create() {
    BreakableObject::Create();
    _outlineCollider = FocusCollider();
    if (Container* loot = _lootContainer.Get()) {
        _lootContainerCollider = loot->gameObject()->GetComponent<engine::Collider>();
        // The loot stays in the world where the crate stood, whatever happens to the crate.
        loot->transform()->SetParent(nullptr, true);
        // Reached only through a broken crate.
        if (IsAlive()) SetLootColliderEnabled(false);
    }
    _cells = _cellsRb;
    _piecePoses.clear();
    for (const auto& ref : _cellsRb) {
        engine::Rigidbody* piece = ref.Get();
        engine::Transform* t = piece ? piece->transform() : nullptr;
        // A missing board still gets an empty entry, so that index i means the same board here and
        // in `_cellsRb`; RebuildPieces relies on it.
        _piecePoses.push_back(t ? PiecePose{t->parent(), t->localPosition(), t->localEulerAngles()} : PiecePose{});
    }
}

int DestroyableCrate::PiecesForDamage(float damage, float maxHealth, size_t pieces) {
    // Written as negated comparisons so that NaN ends here too, along with zero and negative
    // values.
    if (!(damage > 0.0f) || !(maxHealth > 0.0f)) return 0;
    // Multiplied first, so a blow of a whole share (25 of 100 on 12 boards) counts exactly 3.
    const double share = static_cast<double>(damage) * static_cast<double>(pieces) / maxHealth;
    // Capped while still a double, because converting a value too large for int is undefined.
    if (share >= static_cast<double>(pieces)) return static_cast<int>(pieces);
    // Rounding up makes even a scratch cost a board: 1 damage of 100 on 12 boards is a share of
    // 0.12 and gives 1, and 30 damage is 3.6 and gives 4.
    return static_cast<int>(std::ceil(share));
}

std::vector<engine::Rigidbody*> DestroyableCrate::AttachedPieces() const {
    std::vector<engine::Rigidbody*> attached;
    for (const auto& ref : _cells)
        if (engine::Rigidbody* piece = ref.Get()) attached.push_back(piece);
    return attached;
}

void DestroyableCrate::Hit(HitData& hitData) {
    // The first blow on a whole crate swaps the model for its boards.
    if (_data->Health == _data->MaxHealth) {
        if (engine::GameObject* whole = _wholeModel.Get()) whole->SetActive(false);
        if (engine::GameObject* holder = _cellsHolder.Get()) holder->SetActive(true);
    }
    BreakableObject::Hit(hitData);
    OnHitBox.Invoke();
    // Counted against the full set of boards, not those left, so equal blows knock off equal
    // numbers until the boards run out. The damage is read after the base call, which gets
    // `hitData` by reference and may change it.
    const int count = PiecesForDamage(hitData.Damage, _data->MaxHealth, _cellsRb.size());
    for (int i = 0; i < count && !_cells.empty(); ++i) KnockOff(hitData.HitPosition);
}

void DestroyableCrate::KnockOff(engine::Vector3 hitPosition) {
    // The nearest board to the blow; on equal distances the earlier one.
    size_t nearest = _cells.size();
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < _cells.size(); ++i) {
        engine::Rigidbody* piece = _cells[i].Get();
        if (!piece) continue;
        // Squared distances order the boards the same way and save the root.
        const float d = (piece->transform()->position() - hitPosition).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    // An index equal to the size means that no live board was found.
    if (nearest == _cells.size()) {
        _cells.clear();  // only boards that are gone were left
        return;
    }
    engine::Rigidbody* piece = _cells[nearest].Get();
    _cells.erase(_cells.begin() + static_cast<std::ptrdiff_t>(nearest));

    engine::Transform* t = piece->transform();
    // Detached with its world pose kept, so the board starts its flight from where it stood in the
    // crate.
    t->SetParent(nullptr, true);
    // Made dynamic before the velocities are set, since a kinematic body is not moved by them.
    piece->SetIsKinematic(false);
    piece->SetUseGravity(true);
    if (auto* collider = piece->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    engine::Vector3 player;
    // With no player position to fly away from, the board only goes up.
    const engine::Vector3 away = PlayerPosition(player) ? (t->position() - player).normalized() : engine::Vector3{};
    piece->SetVelocity(away * PieceSpeed + engine::Vector3(0.0f, engine::Random::Range(4.0f, 8.0f), 0.0f));
    // One random factor serves all three axes, so the spin is about the same diagonal and varies
    // in speed and direction.
    piece->SetAngularVelocity(engine::Vector3(1.0f, 1.0f, 1.0f) * engine::Random::Range(-5.0f, 5.0f));
    // The three delays depend on each other: the body is disabled after 10 seconds so physics does
    // not work against the sinking, which runs from 11 to 16, and the object is destroyed at 20,
    // when it is already below.
    StartRoutine(KVQLibrary::DisableRigidbody(piece, PieceRigidbodyDisableDelay));
    StartRoutine(SinkPiece(t));
    engine::Destroy(piece->gameObject(), PieceLifeTime);
}

// Takes a Ref because the board can be destroyed during the wait; it is looked up again
// afterwards, and a null ends the routine.
engine::Routine DestroyableCrate::SinkPiece(engine::Ref<engine::Transform> piece) {
    co_await engine::WaitForSeconds{PieceSinkDelay};
    engine::Transform* t = piece.Get();
    if (!t) co_return;
    // Down from wherever the board came to rest.
    co_await KVQLibrary::LinearMovement(t, t->position() - engine::Vector3(0.0f, PieceSinkDistance, 0.0f),
                                        PieceSinkTime);
}

void DestroyableCrate::Break() {
    if (IsAlive()) SetRaycastColliderEnabled(false);
    SetLootColliderEnabled(true);
    BreakableObject::Break();
}

void DestroyableCrate::OnLoadRestored() {
    BreakableObject::OnLoadRestored();
    DisableOutline();
    SetRaycastColliderEnabled(true);
    SetLootColliderEnabled(false);
    RebuildPieces();
}

// A crate that comes back while its scene stays loaded lost its boards when it broke: without
// them it would be an invisible object that can still be struck. Its boards are put back where
// they were made, and the whole model shows again.
void DestroyableCrate::RebuildPieces() {
    for (size_t i = 0; i < _cellsRb.size(); ++i) {
        const PiecePose& pose = _piecePoses[i];
        engine::Rigidbody* piece = _cellsRb[i].Get();
        // A lost board is made again only with a piece maker and a parent that still exists;
        // otherwise it is logged and its place stays empty.
        if (!piece && _pieceMaker && pose.parent.Get()) {
            piece = _pieceMaker(i, pose.parent.Get());
            // Stored back under the same index, so the copy into `_cells` below includes the new
            // board.
            _cellsRb[i] = piece;
        }
        if (!piece) {
            engine::Log::Warning("[DestroyableCrate] " + gameObject()->name + ": board " + std::to_string(i) +
                                 " is gone and cannot be made again");
            continue;
        }
        engine::Transform* t = piece->transform();
        // The world pose is not kept: the recorded local position and rotation are written
        // straight after and mean something only under this parent.
        if (engine::Transform* parent = pose.parent.Get()) t->SetParent(parent, false);
        t->SetLocalPosition(pose.position);
        t->SetLocalEulerAngles(pose.rotation);
        if (!piece->isKinematic()) {
            piece->SetVelocity({});
            piece->SetAngularVelocity({});
        }
        piece->SetIsKinematic(true);
        piece->SetUseGravity(false);
        if (auto* collider = piece->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    }
    _cells = _cellsRb;
    if (engine::GameObject* holder = _cellsHolder.Get()) holder->SetActive(false);
    if (engine::GameObject* whole = _wholeModel.Get()) whole->SetActive(true);
}

// Sets the broken state directly instead of calling Break, so a load throws no boards about; the
// loot can be reached at once.
void DestroyableCrate::OnLoadDestroyed() {
    SetRaycastColliderEnabled(false);
    if (engine::GameObject* whole = _wholeModel.Get()) whole->SetActive(false);
    DisableOutline();
    if (engine::Collider* collider = _outlineCollider.Get()) collider->SetEnabled(false);
    SetLootColliderEnabled(true);
}

void DestroyableCrate::SetLootColliderEnabled(bool on) {
    if (engine::Collider* collider = _lootContainerCollider.Get()) collider->SetEnabled(on);
}

/*
 * Ropes hold up a winch; cutting the last one drops it, and once it lies still it waits to be
 * picked up. A hit runs from the rope to the holder, which flags the cut in a record shared with
 * the save slot and counts the ropes left. At zero the winch falls under physics, and delayed
 * checks kick it until it is low enough to freeze. The pick-up reports back to the holder when it
 * is collected. Loading binds the record first and then replays the cuts from it, so the ropes
 * must be set before a save is loaded.
 */
#include "game/minigames/WinchHolder.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/minigames/DestroyableDamageTaker.h"
#include "game/minigames/DestroyableData.h"
#include "game/player/PlayerManager.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/wildlife/HitData.h"

namespace {

// Read at the moment a sound would start, so a changed setting counts from the next sound on.
bool SoundOn() { return Settings::Current().Sound; }

// Null while there is no player manager, so callers test the result before asking for items.
InventoryManager* PlayerInventory() {
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->Inventory() : nullptr;
}

// The tumble of a falling winch: up and out, spinning mostly about its drum.
void Tumble(engine::Rigidbody& body) {
    using engine::Random;
    // The speed is set, not added, so a later kick is as strong as the first fall. The upward part
    // is at least 4, which makes each tumble begin with a lift.
    body.SetVelocity({Random::Range(-4.0f, 4.0f), Random::Range(4.0f, 8.0f), Random::Range(-4.0f, 4.0f)});
    body.SetAngularVelocity({Random::Range(-6.0f, 6.0f), Random::Range(4.0f, 8.0f), Random::Range(-6.0f, 6.0f)});
}

}  // namespace

// ----- rope --------------------------------------------------------------------------------------

void DestroyableDamageTaker::SetParts(WinchHolder* winch, engine::Collider* collider, engine::MeshRenderer* skinnedRope,
                                      engine::MeshRenderer* mesh) {
    _winch = winch;
    _collider = collider;
    _skinnedRope = skinnedRope;
    _mesh = mesh;
}

// The holder is told before the rope is cut, so listeners of OnDestroyObject already find the cut
// counted. Destroy then clears _isActive, and a second hit on the same rope stops at the first
// line. An arrow that did the cutting is switched off last.
void DestroyableDamageTaker::Hit(HitData& hitData) {
    if (!_isActive) return;
    Hittable::Hit(hitData);
    if (auto* winch = dynamic_cast<WinchHolder*>(_winch.Get())) winch->OnHit(this);
    Destroy();
    if (auto* arrow = dynamic_cast<ProjectileShotHitData*>(&hitData))
        if (Projectile* projectile = arrow->Projectile.Get()) projectile->gameObject()->SetActive(false);
}

// Also called directly when a saved cut is replayed. That path skips OnHit, so no flag is written
// and no break sound plays, but OnDestroyObject still fires.
void DestroyableDamageTaker::Destroy() {
    _isActive = false;
    _isCut = true;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    // The whole mesh and the skinned rope may be the same renderer; hiding it then would hide the
    // cut animation as well.
    if (engine::MeshRenderer* mesh = _mesh.Get(); mesh && mesh != _skinnedRope.Get()) mesh->SetEnabled(false);
    if (engine::MeshRenderer* rope = _skinnedRope.Get()) {
        rope->SetEnabled(true);
        // Ends a blend still running on this rope, so that two routines don't write the same
        // shape.
        StopAllRoutines();
        StartRoutine(KVQLibrary::ChangeBlendshape(engine::Ref<engine::MeshRenderer>(rope), 0.0f, 100.0f, CutSeconds, 0.0f));
    }
    OnDestroyObject.Invoke();
}

// Leaves _isCut alone, so it does not mend a rope; OnNewQuest calls it for uncut ropes only.
void DestroyableDamageTaker::Enable() {
    _isActive = true;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    if (engine::MeshRenderer* mesh = _mesh.Get()) mesh->SetEnabled(true);
}

void DestroyableDamageTaker::Disable() {
    _isActive = false;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    // A cut rope keeps showing its knot; a whole one that is out of play still hangs there.
    if (engine::MeshRenderer* mesh = _mesh.Get(); mesh && _isCut && mesh != _skinnedRope.Get()) mesh->SetEnabled(false);
}

// ----- the winch as a pick-up --------------------------------------------------------------------

void WinchCollectable::SetReachable(bool reachable) {
    // Kept even when the collider stays off, because Activate applies it later.
    _reachable = reachable;
    // Switching off always goes through. Switching on is refused once the winch is collected or
    // recorded as taken, so a winch caught in mid-air does not get its collider back when the
    // landing check calls this again.
    if (!reachable || (!IsCollected() && !(_holder.Get() && _holder->IsTaken()))) SetColliderEnabled(reachable);
}

void WinchCollectable::Activate() {
    if (const WinchHolder* holder = _holder.Get(); holder && holder->IsTaken()) {
        Deactivate();
        return;
    }
    if (engine::GameObject* model = _model.Get()) model->SetActive(true);
    SetColliderEnabled(_reachable);
}

// The holder hears only of the change from uncollected to collected. A base call that leaves the
// state as it was, or a repeat on a collected winch, records nothing.
void WinchCollectable::Collect() {
    const bool before = IsCollected();
    Collectable::Collect();
    if (!before && IsCollected())
        if (WinchHolder* holder = _holder.Get()) holder->OnWinchTaken();
}

// ----- holder ------------------------------------------------------------------------------------

void WinchHolder::SetParts(const Parts& parts) {
    _damageTakers.clear();
    // The position in this list is the rope's index in the saved flags. Reordering the ropes would
    // make existing saves cut the wrong ones.
    for (DestroyableDamageTaker* rope : parts.damageTakers) _damageTakers.emplace_back(rope);
    _ropeObject = parts.ropeObject;
    _givenItem = parts.givenItem;
    _givenCount = parts.givenCount;
    _collectableWhinchRb = parts.collectableWinchRb;
    _collectableCollider = parts.collectableCollider;
    _collectable = parts.collectable;
    _fallbackPoint = parts.fallbackPoint;
    _audiosource = parts.audioSource;
    _breakSound = parts.breakSound;
    _fallSound = parts.fallSound;
    if (WinchCollectable* winch = _collectable.Get()) winch->SetHolder(this);
}

bool WinchHolder::IsTaken() const { return _data && _data->IsTaken; }

engine::Transform* WinchHolder::WinchTransform() const {
    if (const WinchCollectable* winch = _collectable.Get()) return winch->transform();
    if (const engine::Rigidbody* body = _collectableWhinchRb.Get()) return body->transform();
    return nullptr;
}

// Returns -1 for a null rope too, so null never matches an entry whose object is gone.
int WinchHolder::IndexOf(const DestroyableDamageTaker* rope) const {
    for (std::size_t i = 0; i < _damageTakers.size(); ++i)
        if (rope && _damageTakers[i].Get() == rope) return static_cast<int>(i);
    return -1;
}

// Empty until Initialize has gathered the colliders. The pick-up's own collider is not among them,
// which lets Land switch these off and leave the winch collectable.
std::vector<engine::Collider*> WinchHolder::PhysicsColliders() const {
    std::vector<engine::Collider*> colliders;
    for (const auto& ref : _collectableColliders)
        if (engine::Collider* c = ref.Get()) colliders.push_back(c);
    return colliders;
}

void WinchHolder::OnLoadSave(SaveData& data) {
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!slot) return;
    if (!slot->Winch) slot->Winch = std::make_shared<DestroyableData>();
    // Holder and slot share one record from here on, so a later cut or pick-up is in the slot at
    // once.
    _data = slot->Winch;
    EnsureDestroyedPartsData();
    Initialize();
}

void WinchHolder::OnPrepareSave() {
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves || !saves->SaveSlot() || !_data) return;
    saves->SaveSlot()->Winch = _data;
}

// Makes the flags match the number of ropes. With flags {true, false} and three ropes the result
// is {true, false, false}; with four flags and three ropes the last flag is dropped. A record not
// yet initialized starts with every rope whole.
void WinchHolder::EnsureDestroyedPartsData() {
    if (_damageTakers.empty()) return;
    if (!_data) _data = std::make_shared<DestroyableData>();
    const std::size_t ropes = _damageTakers.size();
    if (_data->IsInitialized && _data->IsDestroyedPart.size() == ropes) return;
    std::vector<bool> flags(ropes, false);
    if (_data->IsInitialized) {
        const std::size_t kept = std::min(ropes, _data->IsDestroyedPart.size());
        std::copy_n(_data->IsDestroyedPart.begin(), kept, flags.begin());
        if (!_resizeLogged) {
            _resizeLogged = true;
            ReportSaveRepair("WinchHolder", "the record flags " + std::to_string(_data->IsDestroyedPart.size()) +
                                                " ropes for " + std::to_string(ropes) + "; the first " +
                                                std::to_string(kept) + " are kept");
        }
    }
    _data->IsDestroyedPart = std::move(flags);
    _data->IsInitialized = true;
}

// A missing record or an index out of range reads as an uncut rope.
bool WinchHolder::IsDestroyedPart(int index) const {
    if (!_data || index < 0 || static_cast<std::size_t>(index) >= _data->IsDestroyedPart.size()) return false;
    return _data->IsDestroyedPart[static_cast<std::size_t>(index)];
}

void WinchHolder::Initialize() {
    if (_damageTakers.empty()) return;
    // With at least one rope this guarantees a record, and the read of IsTaken further down relies
    // on that.
    EnsureDestroyedPartsData();
    // Counted afresh from the record at each call: three ropes with one flag set leave 2. A
    // flagged rope lowers the count even if its object is gone, while one already cut is not cut
    // again.
    _lifes = static_cast<int>(_damageTakers.size());
    _collectableColliders.clear();
    if (engine::Transform* winch = WinchTransform())
        for (engine::Collider* c : winch->gameObject()->GetComponentsInChildren<engine::Collider>(true))
            if (c != _collectableCollider.Get()) _collectableColliders.emplace_back(c);
    for (std::size_t i = 0; i < _damageTakers.size(); ++i) {
        if (!IsDestroyedPart(static_cast<int>(i))) continue;
        if (DestroyableDamageTaker* rope = _damageTakers[i].Get(); rope && !rope->IsCut()) rope->Destroy();
        --_lifes;
    }
    // The _fallen test keeps a repeated load from throwing a winch that has already dropped.
    if (_lifes > 0 || _fallen) return;
    const InventoryManager* inventory = PlayerInventory();
    // A record that knows the winch was picked up hides it whatever the inventory holds now (it may
    // be in a box, or in the winding engine); an older record can only ask the inventory.
    const bool taken = _data->IsTaken || (inventory && _givenItem && inventory->GetItemCount(_givenItem) >= _givenCount);
    if (taken || _storyOver) {
        HideWinch();
        return;
    }
    // Hidden before the fall is replayed, so OnDestroyEvent finds it inactive and does not drop
    // the loose rope a second time.
    if (engine::GameObject* rope = _ropeObject.Get()) rope->SetActive(false);
    OnDestroyEvent();
}

void WinchHolder::OnNewQuest(const Quest* quest, int currentQuestNumber) {
    QuestSaveableObject::OnNewQuest(quest, currentQuestNumber);
    for (std::size_t i = 0; i < _damageTakers.size(); ++i)
        if (DestroyableDamageTaker* rope = _damageTakers[i].Get()) {
            // Both sources are asked: IsCut knows of a cut when no record is bound, and the record
            // knows of one not yet replayed on the rope.
            if (_isActive && !rope->IsCut() && !IsDestroyedPart(static_cast<int>(i)))
                rope->Enable();
            else
                rope->Disable();
        }
}

void WinchHolder::OnCompleteAllQuests() {
    // Remembered so that an Initialize coming later hides the winch instead of dropping it.
    _storyOver = true;
    HideWinch();
    // The record may not be bound yet when the story's end comes first in a load.
    SaveSystem* saves = SaveSystem::Instance();
    if (!_data && saves && saves->SaveSlot()) {
        if (!saves->SaveSlot()->Winch) saves->SaveSlot()->Winch = std::make_shared<DestroyableData>();
        _data = saves->SaveSlot()->Winch;
    }
    // The end comes again at every load of a finished slot: the winch is taken back once.
    if (!_data || !_data->IsStoryEndHandled) {
        InventoryManager* inventory = PlayerInventory();
        if (inventory && _givenItem && inventory->GetItemCount(_givenItem) > 0) inventory->Remove(_givenItem, 1, true);
        if (_data) _data->IsStoryEndHandled = true;
    }
    for (const auto& ref : _damageTakers)
        if (DestroyableDamageTaker* rope = ref.Get()) rope->Disable();
}

// Counts a cut once: unknown ropes and ropes already flagged are turned away. The flag is written
// before the count drops, so the record is complete when the fall begins. With three ropes and one
// saved cut, _lifes starts at 2 and the second new hit releases the winch.
void WinchHolder::OnHit(DestroyableDamageTaker* rope) {
    if (_lifes <= 0) return;
    const int index = IndexOf(rope);
    if (index < 0 || IsDestroyedPart(index)) return;
    EnsureDestroyedPartsData();
    if (!_data || static_cast<std::size_t>(index) >= _data->IsDestroyedPart.size()) return;
    _data->IsDestroyedPart[static_cast<std::size_t>(index)] = true;
    --_lifes;
    if (_lifes == 0) OnDestroyEvent();
    if (engine::AudioSource* source = _audiosource.Get(); source && _breakSound && SoundOn())
        source->PlayOneShot(_breakSound);
}

// Starts the fall, both for a fresh last cut and for a loaded record with all ropes cut and the
// winch not taken. The winch can be collected while still falling.
void WinchHolder::OnDestroyEvent() {
    _fallen = true;
    _landed = false;
    _kicks = 0;
    if (engine::Rigidbody* body = _collectableWhinchRb.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        Tumble(*body);
    }
    for (engine::Collider* c : PhysicsColliders()) c->SetEnabled(true);
    if (WinchCollectable* winch = _collectable.Get()) winch->SetReachable(true);
    if (engine::GameObject* rope = _ropeObject.Get(); rope && rope->activeSelf()) {
        if (auto* body = rope->GetComponent<engine::Rigidbody>()) {
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
        }
        if (auto* collider = rope->GetComponent<engine::Collider>()) collider->SetEnabled(true);
        StartRoutine(KVQLibrary::Deactivate(engine::Ref<engine::GameObject>(rope), LooseRopeHideDelay));
    }
    // Leaves at most one pending call of each kind. The names must match those given to Invoke,
    // here and in HideWinch.
    CancelInvoke("PlayFall");
    CancelInvoke("DisablePhysicMode");
    Invoke("PlayFall", FallSoundDelay, [this] { PlayFall(); });
    Invoke("DisablePhysicMode", LandCheckDelay, [this] { DisablePhysicMode(); });
}

void WinchHolder::PlayFall() {
    if (engine::AudioSource* source = _audiosource.Get(); source && _fallSound && SoundOn()) source->PlayOneShot(_fallSound);
}

// Below StuckedHeight, measured relative to the parent, the winch counts as landed. Otherwise it
// is kicked and checked again after StuckRetryDelay. After MaxKicks kicks the next check puts it
// down by force, and Land follows without another look at the height, so the landing point need
// not lie below the limit.
void WinchHolder::DisablePhysicMode() {
    engine::Transform* winch = WinchTransform();
    if (!winch || _landed) return;
    if (winch->localPosition().y < StuckedHeight) {
        Land();
        return;
    }
    if (_kicks >= MaxKicks) {
        // A ledge it keeps landing on would leave it out of reach for good.
        engine::Transform* fallback = _fallbackPoint.Get();
        engine::Log::Warning("[WinchHolder] " + name() + ": the winch is still up at " +
                             std::to_string(winch->localPosition().y) + " m after " + std::to_string(_kicks) +
                             " kicks; it is put down at " + (fallback ? "its landing point" : "the holder's foot"));
        const engine::Vector3 to = fallback ? fallback->position() : transform()->position();
        if (engine::Rigidbody* body = _collectableWhinchRb.Get()) {
            body->SetVelocity(engine::Vector3::zero());
            body->SetAngularVelocity(engine::Vector3::zero());
        }
        winch->SetPosition(to);
        Land();
        return;
    }
    Kick();
    Invoke("DisablePhysicMode", StuckRetryDelay, [this] { DisablePhysicMode(); });
}

void WinchHolder::Kick() {
    ++_kicks;
    if (engine::Rigidbody* body = _collectableWhinchRb.Get()) {
        body->WakeUp();
        Tumble(*body);
    }
}

void WinchHolder::Land() {
    _landed = true;
    for (engine::Collider* c : PhysicsColliders()) c->SetEnabled(false);
    if (engine::Rigidbody* body = _collectableWhinchRb.Get()) {
        // Without its body it stays where it lies; the pick-up collider stands on its own.
        body->SetIsKinematic(true);
        engine::Destroy(body);
        // Cleared so that later calls skip the body. From here WinchTransform can find the winch
        // only through the pick-up.
        _collectableWhinchRb = nullptr;
    }
    if (WinchCollectable* collectable = _collectable.Get()) collectable->SetReachable(true);
}

void WinchHolder::HideWinch() {
    // A landing check left pending would end in Land, which makes the pick-up reachable again and
    // could bring back the collider of a winch hidden at the story's end.
    CancelInvoke("PlayFall");
    CancelInvoke("DisablePhysicMode");
    if (engine::Rigidbody* body = _collectableWhinchRb.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    for (engine::Collider* c : PhysicsColliders()) c->SetEnabled(false);
    if (WinchCollectable* collectable = _collectable.Get()) {
        // Comes before Deactivate so that _reachable is false as well; a later Activate then
        // leaves the collider off.
        collectable->SetReachable(false);
        collectable->Deactivate();
    }
}

// Binds the slot's record if none is bound yet, so the pick-up is not lost. With neither a record
// nor a slot, nothing is noted.
void WinchHolder::OnWinchTaken() {
    SaveSystem* saves = SaveSystem::Instance();
    if (!_data && saves && saves->SaveSlot()) {
        if (!saves->SaveSlot()->Winch) saves->SaveSlot()->Winch = std::make_shared<DestroyableData>();
        _data = saves->SaveSlot()->Winch;
    }
    if (_data) _data->IsTaken = true;
}

/*
 * Runs the mine's fuses, the storage doors linked to them and the entrances opened with keys, and
 * carries their state to and from the save slot's record for the scene. Each object changes
 * through one state method, used by Start, by loading and by play alike, so its flag, models and
 * colliders stay in step. A fuse destroyed by a shot and an entrance unlocked with keys both ask
 * for a save. The handler collects the listed objects when a save is prepared. On load it restores
 * fuses before doors, because a door also opens when its linked fuses are all destroyed.
 */
#include "game/minigames/MineObjects.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/inventory/Weapon.h"
#include "game/minigames/MineFuse.h"
#include "game/minigames/MineObjectsSaveSystem.h"
#include "game/minigames/MineStorageDoor.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/ui/TransitionObject.h"

namespace {

// Falls back to the object's name, so two objects of one name without identifiers get the same key
// in the saved record.
std::string IdOf(const std::string& saveID, const engine::Component& c) {
    return saveID.empty() ? c.gameObject()->name : saveID;
}

// Null pointers are kept as empty references, not dropped: a door with a missing fuse link must
// still count that link.
template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& list) {
    std::vector<engine::Ref<T>> out;
    out.reserve(list.size());
    for (T* item : list) out.emplace_back(item);
    return out;
}

void SetShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

void SetCollidersEnabled(const std::vector<engine::Ref<engine::Collider>>& colliders, bool on) {
    for (const auto& ref : colliders)
        if (engine::Collider* c = ref.Get()) c->SetEnabled(on);
}

// Creates the record on first use, so callers can read or write it without a null test.
MineObjectsSaveSystem& EnsureRecord(SaveSlotData& slot) {
    if (!slot.MineObjects) slot.MineObjects = std::make_shared<MineObjectsSaveSystem>();
    slot.MineObjects->EnsureInitialized();
    return *slot.MineObjects;
}

InventoryManager* PlayerInventory() {
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->Inventory() : nullptr;
}

}  // namespace

// ----- fuse --------------------------------------------------------------------------------------

void MineFuse::SetParts(const Parts& parts) {
    _intactModel = parts.intactModel;
    _destroyedModel = parts.destroyedModel;
    _hitColliders = Refs(parts.hitColliders);
    _electricLoopAudio = parts.electricLoopAudio;
    _destroyFx = parts.destroyFx;
}

std::string MineFuse::SaveID() const { return IdOf(_saveID, *this); }

bool MineFuse::IsHumPlaying() const {
    const engine::AudioSource* hum = _electricLoopAudio.Get();
    return hum && hum->isPlaying();
}

// Applies the flag as it stands, so a state loaded before Start is kept, and the editor's state is
// used when nothing was loaded.
void MineFuse::Start() { SetDestroyedState(_isDestroyed, false); }

std::string MineFuse::GetName() {
    if (_settings) return _settings->GetLocalName();
    return gameObject()->name;
}

bool MineFuse::IsValidFirearmHit(const HitData& hitData) {
    // The kind of hit is told by its type: a hit that is not a ShotHitData, or a shot without a
    // weapon, is refused before the weapon type is read.
    const auto* shot = dynamic_cast<const ShotHitData*>(&hitData);
    if (!shot || !shot->Weapon) return false;
    switch (shot->Weapon->GetWeaponType()) {
        case WeaponTypes::Pistol:
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun: return true;
        default: return false;
    }
}

void MineFuse::Hit(HitData& hitData) {
    // A destroyed fuse ignores hits, so it is reported and saved once per destruction.
    if (_isDestroyed) return;
    // Called before the weapon check, so a hit that cannot destroy the fuse still gets the base
    // class's response.
    Hittable::Hit(hitData);
    if (!IsValidFirearmHit(hitData)) return;
    // The state changes before the event and the save, so both already find the fuse destroyed.
    SetDestroyedState(true, true);
    OnDestroyed.Invoke(this);
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(false);
}

void MineFuse::SetDestroyedState(bool destroyed, bool playEffects) {
    _isDestroyed = destroyed;
    if (engine::GameObject* intact = _intactModel.Get()) intact->SetActive(!destroyed);
    if (engine::GameObject* broken = _destroyedModel.Get()) broken->SetActive(destroyed);
    SetCollidersEnabled(_hitColliders, !destroyed);
    // The hum is a source of the Sound group: the sound option mutes it as it mutes every effect.
    if (engine::AudioSource* hum = _electricLoopAudio.Get()) {
        // Start and a load may both apply the intact state. The isPlaying test keeps the second
        // from restarting the hum.
        if (!destroyed && !hum->isPlaying()) hum->Play();
        if (destroyed) hum->Stop();
    }
    if (destroyed && playEffects)
        if (engine::ParticleSystem* fx = _destroyFx.Get()) fx->Play();
}

// ----- storage door ------------------------------------------------------------------------------

void MineStorageDoor::SetDoor(engine::Transform* door, engine::Vector3 closedEuler, engine::Vector3 openedEuler) {
    _doorTransform = door;
    _closedLocalEulerAngles = closedEuler;
    _openedLocalEulerAngles = openedEuler;
}

void MineStorageDoor::SetBlockingColliders(const std::vector<engine::Collider*>& colliders) {
    _blockingColliders = Refs(colliders);
}

void MineStorageDoor::SetLinkedFuses(const std::vector<MineFuse*>& fuses) {
    _linkedFuses = Refs(fuses);
    for (MineFuse* fuse : fuses)
        if (!fuse) engine::Log::Warning("[MineStorageDoor] " + name() + " has an empty fuse link: it opens only by its entry");
}

std::string MineStorageDoor::SaveID() const { return IdOf(_saveID, *this); }

void MineStorageDoor::Start() { SetOpenedState(_isOpened, false); }

// Signed turn of at most half a circle. From 350 to 10 the remainder is -340, which becomes 20;
// from 10 to 350 it is 340, which becomes -20. Without this the door could swing almost a full
// circle to reach a nearby angle.
float MineStorageDoor::ShortWay(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// The flag and the blocking colliders change at once, even when the door is still to swing, so the
// way is free from the first frame. A door without a transform keeps its state and simply has
// nothing to turn.
void MineStorageDoor::SetOpenedState(bool opened, bool animate) {
    _isOpened = opened;
    SetCollidersEnabled(_blockingColliders, !opened);
    engine::Transform* door = _doorTransform.Get();
    if (!door) return;
    // A swing still running would overwrite the pose set below on its next frame, so it is stopped
    // first.
    StopRoutine(_openRoutine);
    if (opened && animate && _openDuration > 0.0f) {
        _openRoutine = StartRoutine(Opening());
        return;
    }
    door->SetLocalEulerAngles(opened ? _openedLocalEulerAngles : _closedLocalEulerAngles);
}

engine::Routine MineStorageDoor::Opening() {
    engine::Transform* door = _doorTransform.Get();
    const engine::Vector3 start = door ? door->localEulerAngles() : engine::Vector3{};
    // The turn is measured once from the starting pose, for each axis on its own. Later frames add
    // a share of it to that start, so rounding does not build up.
    const engine::Vector3 way(ShortWay(start.x, _openedLocalEulerAngles.x), ShortWay(start.y, _openedLocalEulerAngles.y),
                              ShortWay(start.z, _openedLocalEulerAngles.z));
    float elapsed = 0.0f;
    while (elapsed < _openDuration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // The clamp keeps a long last frame from overshooting: with a duration of 2 s, 0.5 s gives
        // a quarter of the way and 2.3 s still gives 1.
        const float t = std::clamp(elapsed / _openDuration, 0.0f, 1.0f);
        // The reference is read again each frame, since the door may be destroyed while the
        // routine waits.
        if (engine::Transform* d = _doorTransform.Get()) d->SetLocalEulerAngles(start + way * t);
    }
    // Ends on the exact configured angles. A swing from 350 to 10 arrives at 370, the same pose
    // under another number.
    if (engine::Transform* d = _doorTransform.Get()) d->SetLocalEulerAngles(_openedLocalEulerAngles);
}

void MineStorageDoor::Open(bool animate) {
    // Opening an open door does nothing, so a swing under way is not started again.
    if (!_isOpened) SetOpenedState(true, animate);
}

bool MineStorageDoor::AreAllLinkedFusesDestroyed() const {
    // Without this test a door with no links would pass the loop below and count as having all its
    // fuses destroyed.
    if (_linkedFuses.empty()) return false;
    for (const auto& ref : _linkedFuses) {
        const MineFuse* fuse = ref.Get();
        // An empty link counts as a fuse that still stands, so it holds the door shut here.
        if (!fuse || !fuse->IsDestroyed()) return false;
    }
    return true;
}

// Either source is enough: the saved entry, or linked fuses that are all destroyed. The fuses must
// therefore be loaded first. A null entry with a fuse still standing closes the door.
void MineStorageDoor::LoadState(const MineObjectStateData* entry) {
    SetOpenedState((entry && entry->IsCompleted) || AreAllLinkedFusesDestroyed(), false);
}

void MineStorageDoor::SyncWithLinkedFuses() {
    // Only ever opens: a door opened by its entry stays open even if a linked fuse is intact.
    if (!_isOpened && AreAllLinkedFusesDestroyed()) SetOpenedState(true, false);
}

// ----- entrance ----------------------------------------------------------------------------------

void MineEntranceUnlocker::SetParts(const Parts& parts) {
    _closedStateObjects = Refs(parts.closedStateObjects);
    _openedStateObjects = Refs(parts.openedStateObjects);
    _blockingColliders = Refs(parts.blockingColliders);
    _unlockTrigger = parts.unlockTrigger;
}

std::string MineEntranceUnlocker::SaveID() const { return IdOf(_saveID, *this); }

// An empty key is reported here once, because HasAllKeys later refuses it without a message.
void MineEntranceUnlocker::Start() {
    for (const Item* key : _requiredKeys)
        if (!key) engine::Log::Warning("[MineEntranceUnlocker] " + name() + " lists an empty key: it stays shut");
    SetOpenedState(_isOpened);
}

void MineEntranceUnlocker::OnEnable() {
    BindEvent(true, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(MineEntranceUnlocker::OnPrepareToSave));
    BindEvent(true, SaveSystem::OnLoadSave, this, ENGINE_METHOD(MineEntranceUnlocker::OnLoadSave));
}

void MineEntranceUnlocker::OnDisable() {
    BindEvent(false, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(MineEntranceUnlocker::OnPrepareToSave));
    BindEvent(false, SaveSystem::OnLoadSave, this, ENGINE_METHOD(MineEntranceUnlocker::OnLoadSave));
}

void MineEntranceUnlocker::OnTriggerEnter(engine::Collider& other) {
    // The search goes up through the parents, so a collider on a child of the player object counts
    // as the player.
    if (_isOpened || !other.gameObject() || !other.gameObject()->GetComponentInParent<PlayerManager>()) return;
    TryUnlock();
}

void MineEntranceUnlocker::TryUnlock() {
    if (_isOpened) return;
    // With no matching quest the attempt ends silently, without the thought about missing keys.
    if (_requireActiveQuest && !IsUnlockQuestActive()) return;
    // Keys are taken only after the full check has passed, and the entrance opens only after they
    // are gone.
    if (!HasAllKeys() || !RemoveRequiredKeys()) {
        ShowMissingKeysThought();
        return;
    }
    SetOpenedState(true);
    // The open state is in the slot's record before the quest report goes out, so a save started
    // by a listener already includes it.
    SaveOpenedState();
    QuestInteractionEvents::ReportCompleted(QuestInteractionActionType::UnlockMineEntrance, InteractionTypes::Empty,
                                            this, nullptr);
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(false);
}

bool MineEntranceUnlocker::IsUnlockQuest(const Quest& quest) const {
    if (quest.Type != QuestActionTypes::Interact ||
        quest.TargetInteractionActionType != QuestInteractionActionType::UnlockMineEntrance)
        return false;
    const Interactable* target = quest.TargetInteractable.Get();
    // A quest that names no target accepts any entrance; one that names a target accepts that
    // entrance alone.
    return !target || target == this;
}

bool MineEntranceUnlocker::IsUnlockQuestActive() const {
    const QuestSystem* quests = QuestSystem::Instance();
    if (!quests || !quests->IsActive()) return false;
    const Quest* quest = quests->CurrentQuest();
    return quest && IsUnlockQuest(*quest);
}

// Gives the index of the first matching quest in the list, or -1 when there is no quest system or
// no match.
int MineEntranceUnlocker::UnlockQuestNumber() const {
    const QuestSystem* quests = QuestSystem::Instance();
    if (!quests) return -1;
    const std::vector<Quest>& list = quests->QuestList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (IsUnlockQuest(list[i])) return static_cast<int>(i);
    return -1;
}

bool MineEntranceUnlocker::HasAllKeys() const {
    // An entrance with no keys listed cannot be unlocked this way: an empty list does not count as
    // having everything.
    if (_requiredKeys.empty()) return false;
    const InventoryManager* inventory = PlayerInventory();
    if (!inventory) return false;
    // A key listed twice asks for two: the need is counted over the whole list.
    std::map<const Item*, int> need;
    for (const Item* key : _requiredKeys) {
        if (!key) return false;
        // Keys A, A, B become a need of two A and one B, so a player holding one of each fails the
        // count below.
        ++need[key];
    }
    for (const auto& [key, count] : need)
        if (inventory->GetItemCount(key) < count) return false;
    return true;
}

bool MineEntranceUnlocker::RemoveRequiredKeys() {
    // Nothing is taken unless everything is there: a failure never leaves the player short a key.
    if (!HasAllKeys()) return false;
    InventoryManager* inventory = PlayerInventory();
    // HasAllKeys has just found the inventory, so it is not tested again. The walk goes over the
    // list itself, so a key listed twice is taken twice.
    for (const Item* key : _requiredKeys) {
        const int before = inventory->GetItemCount(key);
        inventory->Remove(key, 1, false);
        // Success is judged by the count going down: from 2 to 1 passes, while 2 staying 2 stops
        // the unlocking.
        if (inventory->GetItemCount(key) >= before) {
            engine::Log::Warning("[MineEntranceUnlocker] " + name() + ": the inventory kept a key it was asked to give");
            return false;
        }
    }
    return true;
}

void MineEntranceUnlocker::ShowMissingKeysThought() {
    if (!_missingKeysThoughtCode.empty()) InteractionHandler::CallThought(engine::Localized(_missingKeysThoughtCode));
}

// The single place where an entrance changes. Closed and opened objects swap, the blocking
// colliders and the unlock trigger are on only while it is shut, and the mine transition works
// only while it is open.
void MineEntranceUnlocker::SetOpenedState(bool opened) {
    _isOpened = opened;
    SetShown(_closedStateObjects, !opened);
    SetShown(_openedStateObjects, opened);
    SetCollidersEnabled(_blockingColliders, !opened);
    if (engine::Collider* trigger = _unlockTrigger.Get()) trigger->SetEnabled(!opened);
    if (TransitionObject* exit = _mineTransition.Get()) {
        if (opened)
            exit->Enable();
        else
            exit->Disable();
    }
}

void MineEntranceUnlocker::SaveOpenedState() {
    SaveSystem* saves = SaveSystem::Instance();
    const GameController* controller = GameController::Instance();
    // With no save system, slot or controller nothing is recorded, and the entrance stays open in
    // the scene all the same.
    if (!saves || !saves->SaveSlot() || !controller) return;
    EnsureRecord(*saves->SaveSlot()).UpdateObject(controller->Scene(), GetSaveData());
}

void MineEntranceUnlocker::OnLoadSave(SaveData& data) {
    const GameController* controller = GameController::Instance();
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    // A slot without a mine record leaves the entrance as it is. No record is created here, unlike
    // in the handler's load.
    if (!controller || !slot || !slot->MineObjects) return;
    LoadState(slot->MineObjects->GetObject(controller->Scene(), SaveID()));
}

// ----- handler -----------------------------------------------------------------------------------

void MineObjectsHandler::SetObjects(std::vector<MineEntranceUnlocker*> entrances, std::vector<MineFuse*> fuses,
                                    std::vector<MineStorageDoor*> doors) {
    _entrances = Refs(entrances);
    _fuses = Refs(fuses);
    _doors = Refs(doors);
}

void MineObjectsHandler::OnEnable() {
    BindEvent(true, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(MineObjectsHandler::OnPrepareToSave));
    BindEvent(true, SaveSystem::OnLoadSave, this, ENGINE_METHOD(MineObjectsHandler::OnLoadSave));
}

void MineObjectsHandler::OnDisable() {
    BindEvent(false, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(MineObjectsHandler::OnPrepareToSave));
    BindEvent(false, SaveSystem::OnLoadSave, this, ENGINE_METHOD(MineObjectsHandler::OnLoadSave));
}

// Gathers the state of the listed objects that still exist, then passes it to the record in one
// update under the current scene. Without a controller the scene is unknown and the record stays
// untouched.
void MineObjectsHandler::Save(MineObjectsSaveSystem& record) const {
    const GameController* controller = GameController::Instance();
    if (!controller) return;
    MineObjectsSaveSystem::Entries entries;
    for (const auto& ref : _entrances)
        if (const MineEntranceUnlocker* e = ref.Get()) entries.push_back(e->GetSaveData());
    for (const auto& ref : _fuses)
        if (const MineFuse* f = ref.Get()) entries.push_back(f->GetSaveData());
    for (const auto& ref : _doors)
        if (const MineStorageDoor* d = ref.Get()) entries.push_back(d->GetSaveData());
    record.EnsureInitialized();
    record.UpdateObjects(controller->Scene(), entries);
}

void MineObjectsHandler::Load(MineObjectsSaveSystem& record) {
    const GameController* controller = GameController::Instance();
    if (!controller) return;
    const SceneNames scene = controller->Scene();
    record.EnsureInitialized();
    // Told once per load: a list naming one object twice is read by its first entry, and two
    // objects of one name without identifiers of their own share theirs.
    std::map<std::string, int> saved;
    // The warning comes exactly at the second copy, so an identifier saved three times is still
    // told once.
    for (const MineObjectStateData& entry : record.GetObjects(scene))
        if (++saved[entry.SaveID] == 2 && !entry.SaveID.empty())
            engine::Log::Warning("[MineObjectsHandler] the saved list of " + std::string(engine::EnumName(scene)) +
                                 " holds \"" + entry.SaveID + "\" more than once; its first entry is used");
    std::map<std::string, std::string> owners;
    // Notes the first object to use an identifier and warns about later ones. It only reports:
    // both objects still load from the shared entry. The parent's name is added so that objects of
    // one name can be told apart in the log.
    auto claim = [&owners](const std::string& id, const engine::Component& c) {
        const std::string path = c.gameObject()->transform()->parent()
                                     ? c.gameObject()->transform()->parent()->gameObject()->name + "/" + c.gameObject()->name
                                     : c.gameObject()->name;
        // When the identifier is already known, emplace changes nothing and returns the earlier
        // owner, which the warning names.
        auto [at, fresh] = owners.emplace(id, path);
        if (!fresh)
            engine::Log::Warning("[MineObjectsHandler] " + at->second + " and " + path + " share the save identifier \"" +
                                 id + "\" (one entry for both)");
    };
    auto entry = [&record, scene](const std::string& id) { return record.GetObject(scene, id); };
    for (const auto& ref : _entrances)
        if (MineEntranceUnlocker* e = ref.Get()) {
            claim(e->SaveID(), *e);
            e->LoadState(entry(e->SaveID()));
        }
    // Before the doors, whose LoadState asks the linked fuses whether they are destroyed.
    for (const auto& ref : _fuses)
        if (MineFuse* f = ref.Get()) {
            claim(f->SaveID(), *f);
            f->LoadState(entry(f->SaveID()));
        }
    for (const auto& ref : _doors)
        if (MineStorageDoor* d = ref.Get()) {
            claim(d->SaveID(), *d);
            d->LoadState(entry(d->SaveID()));
        }
    // A last pass once everything is restored: a door still shut whose linked fuses are all
    // destroyed opens at once, without the swing.
    for (const auto& ref : _doors)
        if (MineStorageDoor* d = ref.Get()) d->SyncWithLinkedFuses();
}

void MineObjectsHandler::OnPrepareToSave() {
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves || !saves->SaveSlot()) return;
    // Writes into the slot's own record, creating it if this is the slot's first save with mine
    // objects.
    Save(EnsureRecord(*saves->SaveSlot()));
}

void MineObjectsHandler::OnLoadSave(SaveData& data) {
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!slot) return;
    // A slot with no record gets an empty one, so the objects still go through LoadState.
    Load(EnsureRecord(*slot));
}

/*
 * Runs the building mode from entry to exit: it poses the preview at the aim, turns it into a real
 * piece on a build press, charges for it, and takes pieces down in the destroy mode. Choosing a
 * type makes the preview, Update poses and checks it, and the build press relies on the verdict
 * that leaves behind. The preview's reference and _hasActiveDummy go together; the flag standing
 * without an object means the preview was lost. Leaving the mode is refused while the shop is open
 * or the short delay after a build or a shop visit still runs. Prices, refunds and angles come
 * from small rules at the top that change no state.
 */
#include "game/construction/ConstructionHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Settings.h"
#include "game/construction/ConstructionDummy.h"
#include "game/construction/ConstructionObject.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionSaveSystem.h"
#include "game/construction/ConstructionShop.h"
#include "game/construction/ConstructionUI.h"
#include "game/construction/ConstructionVision.h"
#include "game/construction/ConstructionZoneTrigger.h"
#include "game/inventory/InventoryManager.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/PlayerManager.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/GameUI.h"
#include "game/world/Bonfire.h"

using T = ConstructionObjectTypes;
using Z = ConstructionZoneTypes;

ConstructionModeConfig ConstructionModeConfig::Load() {
    ConstructionModeConfig config;
    engine::LoadSettings(config, "ConstructionModeConfig");
    // The frequency becomes the divisor of a modulo in EnterConstructionMode, so zero must not get
    // through; a negative value is replaced as well.
    if (config.OpenShopFrequency < 1) {
        engine::Log::Warning("[ConstructionModeConfig] OpenShopFrequency " + std::to_string(config.OpenShopFrequency) +
                             " is not positive; 3 is used");
        config.OpenShopFrequency = 3;
    }
    return config;
}

// ----- rules --------------------------------------------------------------------------------------

float ConstructionHandler::ConstructionCoef() {
    // PayCount divides by this value, so a missing skill system, zero, a negative, NaN or infinity
    // all become 1, which leaves prices as they are written in the receipt.
    const SkillSystem* skills = SkillSystem::Instance();
    const float coef = skills ? skills->ConstructionCoef() : 1.0f;
    return coef > 0.0f && std::isfinite(coef) ? coef : 1.0f;
}

// The division is cut down to a whole number, but never below 1: 10 at a coefficient of 1.5 gives
// 6.67 and costs 6, while 1 at 1.5 gives 0.67 and still costs 1. A count of 0 also costs 1. The
// coefficient must be above zero, which ConstructionCoef sees to.
int ConstructionHandler::PayCount(int count, float constructionCoef) {
    const int c = static_cast<int>(static_cast<float>(count) / constructionCoef);
    return c < 1 ? 1 : c;
}

// Half of what the piece costs at the given coefficient, not half of the receipt's count, rounded
// up: 10 at 1.5 costs 6 and returns 3, 5 at 1 returns 3. As the cost is at least 1, so is the
// refund.
int ConstructionHandler::RefundCount(int count, float constructionCoef) {
    return static_cast<int>(std::ceil(static_cast<float>(PayCount(count, constructionCoef)) * 0.5f));
}

// Rounds up to a whole degree, then lowers a positive odd result by one: 13.2 becomes 14, while
// 12.3 becomes 13 and then 12. Zero and negative results keep the whole number, so -3.5 gives -3.
// Starting from 12, a step of 0.5 ends at 12 again; a forward step has to exceed 1 degree to show.
float ConstructionHandler::RoundAngle(float angleY) {
    float whole = std::ceil(angleY);
    const long long n = static_cast<long long>(whole);
    if (n > 0 && n % 2 == 1) whole -= 1.0f;
    return whole;
}

// Without rotation the angle comes back unrounded, so a heading taken over from a basement zone
// stays exact until the player turns the piece.
float ConstructionHandler::RotateStep(float angleY, float rotateSpeed, bool rotating) {
    if (!rotating) return angleY;
    return RoundAngle(angleY + rotateSpeed * Sensivity);
}

namespace {

// A type missing from this list gets its pose in PoseDummy only if another branch there covers it;
// otherwise the preview is neither moved nor given a trigger condition.
bool StandsOnFloor(T type) {
    switch (type) {
        case T::Bed: case T::Workbench: case T::Furnace: case T::Box: case T::Closet: case T::Bed2: case T::Bed3:
        case T::Couch1: case T::Couch2: case T::Armchair1: case T::Armchair2: case T::Bench1: case T::Bench2:
        case T::Hanger: case T::Table1: case T::Table2: case T::Workbench2: case T::Workbench3: case T::Clock:
        case T::Bear: case T::Deer: case T::Wolf:
            return true;
        default: return false;
    }
}

// The zone type a snapping piece waits for, for the types that jump to a zone's point.
bool SnapZoneOf(T type, Z& zone) {
    // The out parameter is written only when the answer is true; the caller must not read it after
    // false.
    switch (type) {
        case T::Wall: case T::WallWithWindow: case T::WallWithDoor: zone = Z::Wall; return true;
        case T::RoofFlat: zone = Z::Roof; return true;
        case T::Stair: zone = Z::Stairs; return true;
        case T::RoofPitched: zone = Z::RoofPitch; return true;
        case T::RoofWallHalf: case T::RoofWallTriangle: zone = Z::RoofWall; return true;
        default: return false;
    }
}

// Hung, plane and under-roof pieces slide within their zone and never occupy it.
bool TakesNoZone(T type) {
    // Decided from the zone rather than from a list of types, so a new type mapped to one of these
    // three zones is covered without a change here.
    const Z zone = GetZoneByObjectType(type);
    return zone == Z::HangedOnWall || zone == Z::PlacedOnPlane || zone == Z::UnderCeiling;
}

}  // namespace

// The branches are tried in order and the first match poses the preview and sets its trigger
// condition. The angle is the player's own turn, kept by the caller between frames; only the
// basement branch writes to it.
void ConstructionHandler::PoseDummy(ConstructionDummy& dummy, const ConstructionVisionData& aim, float& angleY) {
    engine::Transform* t = dummy.transform();
    const T type = dummy.Type();
    // Null both when the aim has no zone and when the zone's reference is empty; either way the
    // preview counts as not snapped.
    const ConstructionZoneTrigger* zone = aim.HasTrigger ? aim.Trigger.Get() : nullptr;
    auto onZone = [&](Z wanted) { return zone && zone->WaitedType() == wanted; };
    const Z own = GetZoneByObjectType(type);
    Z snapZone = Z::Basement;
    if (type == T::Basement) {
        t->SetPosition(aim.HitPoint - engine::Vector3{0, 0.004f, 0});
        if (onZone(Z::Basement)) {
            // On a zone the basement takes the zone's heading, and that heading is stored as the
            // player's angle. When the aim slides off the zone, the piece therefore keeps its
            // direction instead of springing back to the old one.
            t->SetEulerAngles(aim.HitAngle);
            angleY = t->eulerAngles().y;
        } else {
            t->SetEulerAngles({0, angleY, 0});
        }
        // A basement may stand with or without a zone, so the trigger never holds it back; touches
        // and rays still can.
        dummy.ChangeTriggerCondition(true);
    } else if (SnapZoneOf(type, snapZone)) {
        // Off its zone the piece still follows the aim but keeps its last rotation, and the false
        // trigger condition marks that it has nothing to snap to.
        const bool snapped = onZone(snapZone);
        t->SetPosition(aim.HitPoint);
        if (snapped) {
            // For a gable, an angle of 10 leaves it as aimed, 30 turns it round, and 50 leaves a
            // remainder of 10 and turns it back. The absolute value makes negative angles behave
            // alike.
            engine::Vector3 angles = aim.HitAngle;
            // A gable turns round with every second 20 degrees of the player's turn.
            if (type == T::RoofWallTriangle && std::fabs(std::fmod(angleY, 40.0f)) >= 20.0f) angles.y += 180.0f;
            t->SetEulerAngles(angles);
        }
        dummy.ChangeTriggerCondition(snapped);
    } else if (StandsOnFloor(type)) {
        t->SetPosition(aim.HitPoint);
        t->SetEulerAngles({0, angleY, 0});
        dummy.ChangeTriggerCondition(true);
    } else if (own == Z::HangedOnWall || own == Z::PlacedOnPlane || own == Z::UnderCeiling) {
        const bool snapped = onZone(own);
        engine::Vector3 position = snapped ? aim.HitPosition : aim.HitPoint;
        // A fireplace takes only its sideways place from the zone hit; its height follows the
        // aimed point.
        if (snapped && type == T::Fireplace) position.y = aim.HitPoint.y;
        // The player's turn goes to a different axis by zone: around z for hung pieces, around y
        // for those on a plane. Under-ceiling pieces ignore both the turn and the aimed angle.
        t->SetPosition(position);
        if (own == Z::HangedOnWall)
            t->SetEulerAngles({aim.HitAngle.x, aim.HitAngle.y, aim.HitAngle.z + angleY});
        else if (own == Z::PlacedOnPlane)
            t->SetEulerAngles({aim.HitAngle.x, aim.HitAngle.y + angleY, aim.HitAngle.z});
        else
            t->SetEulerAngles({});
        dummy.ChangeTriggerCondition(snapped);
    }
}

// ----- set-up -------------------------------------------------------------------------------------

void ConstructionHandler::SetVision(ConstructionVision* vision) { _vision = vision; }
// A system handed over before Start is kept, since Start searches only for what is still null. The
// leading colons are needed because this class has a method of the same name that hides the type.
void ConstructionHandler::SetSaveSystem(::ConstructionSaveSystem* saveSystem) { _saveSystem = saveSystem; }
void ConstructionHandler::SetSounds(std::vector<std::shared_ptr<engine::AudioClip>> build,
                                    std::vector<std::shared_ptr<engine::AudioClip>> destroy) {
    _buildItemSoundCollection = std::move(build);
    _destroyItemSoundCollection = std::move(destroy);
}
ConstructionVision* ConstructionHandler::Vision() const { return _vision.Get(); }
::ConstructionSaveSystem* ConstructionHandler::ConstructionSaveSystem() const { return _saveSystem.Get(); }
ConstructionObject* ConstructionHandler::LastBuilt() const { return _lastBuilt.Get(); }

// Null when there is no preview, when its object is gone or when the component is missing, so
// callers test the result even while _hasActiveDummy is true.
ConstructionDummy* ConstructionHandler::CurrentDummy() const {
    engine::GameObject* go = _currentDummy.Get();
    return go ? go->GetComponent<ConstructionDummy>() : nullptr;
}

void ConstructionHandler::Start() {
    // The aim sits on the player's camera and the save beside the scene's other systems: both are
    // found once the scene stands, unless the scene gave them.
    if (!_vision.Get()) _vision = engine::World::Current().FindObjectOfType<ConstructionVision>();
    if (!_saveSystem.Get()) _saveSystem = engine::World::Current().FindObjectOfType<::ConstructionSaveSystem>();
    if (!_vision.Get()) engine::Log::Warning("[ConstructionHandler] no ConstructionVision in the scene: nothing can be aimed");
}

void ConstructionHandler::OnEnable() { Bind(true); }
void ConstructionHandler::OnDisable() {
    Bind(false);
    // The preview goes without OnClearDummy being raised, unlike in ClearDummy. Resetting the flag
    // as well keeps Update from taking it for a lost preview when the handler is enabled again.
    if (engine::GameObject* go = _currentDummy.Get()) engine::Destroy(go);
    _currentDummy = nullptr;
    _hasActiveDummy = false;
}

// One list serves both directions, so an event added here is also unbound on disable and cannot be
// left pointing at a disabled handler.
void ConstructionHandler::Bind(bool on) {
    BindEvent(on, GameUI::OnConstructionButtonPress, this, ENGINE_METHOD(ConstructionHandler::EnterConstructionMode));
    BindEvent(on, ConstructionShop::OnOpenConstructionShop, this,
              ENGINE_METHOD(ConstructionHandler::OnOpenConstructionShop));
    BindEvent(on, ConstructionShop::OnCloseConstructionShop, this,
              ENGINE_METHOD(ConstructionHandler::OnCloseConstructionShop));
}

// ----- the mode -----------------------------------------------------------------------------------

void ConstructionHandler::EnterConstructionMode() {
    _isConstructionModeActive = true;
    if (ConstructionVision* vision = _vision.Get()) vision->EnableVision();
    if (TimeSystem* clock = TimeSystem::Instance()) clock->OnEnterConstructionMode(_settings.TimeCoef);
    OnEnterConstructionMode.Invoke();
    ::ConstructionSaveSystem* save = _saveSystem.Get();
    // Read before the save system is told of this entry, so the shop flag below rests on the count
    // as it stood beforehand. With a frequency of 3, counts of 3, 6 and 9 set the flag; 0 is
    // excluded explicitly, because 0 % 3 is 0 too.
    const int entries = save ? save->EnterCount() : 0;
    // Guards the modulo even for settings that did not pass through Load.
    const int frequency = _settings.OpenShopFrequency > 0 ? _settings.OpenShopFrequency : 3;
    OnSetupConstruction.Invoke(this, _vision.Get(), entries > 0 && entries % frequency == 0);
    if (save) save->OnEnterConstructionMode();
}

void ConstructionHandler::OnChooseObjectToBuild(T type) {
    // The old preview and its flag are cleared before anything can fail, so an early return below
    // leaves the mode with no preview rather than with one of the wrong type.
    if (engine::GameObject* old = _currentDummy.Get()) engine::Destroy(old);
    _currentDummy = nullptr;
    _hasActiveDummy = false;
    const std::vector<ConstructionObject*> pieces = ConstructionObject::ScenePieces();
    for (ConstructionObject* piece : pieces) piece->OnChooseObjectToBuild(type);
    const int index = static_cast<int>(type);
    // The preview table is indexed by the type's enum value, so its order must follow the enum. An
    // index outside the table and an empty entry both end in the warning below.
    const std::string name = index >= 0 && static_cast<std::size_t>(index) < _dummies.size()
                                 ? _dummies[static_cast<std::size_t>(index)]
                                 : std::string();
    if (name.empty() || !engine::PrefabRegistry::Has(name)) {
        engine::Log::Warning("[ConstructionHandler] no preview template for " + std::string(engine::EnumName(type)) +
                             " (" + std::to_string(index) + "); nothing to place");
        return;
    }
    engine::GameObject* preview = engine::Instantiate(name);
    if (!preview || !preview->GetComponent<ConstructionDummy>()) {
        engine::Log::Warning("[ConstructionHandler] preview \"" + name + "\" has no ConstructionDummy; nothing to place");
        if (preview) engine::DestroyImmediate(preview);
        return;
    }
    _currentDummy = preview;
    _hasActiveDummy = true;
    _currentAngleY = 0.0f;
    OnSetDummy.Invoke(preview->GetComponent<ConstructionDummy>());
}

void ConstructionHandler::Update() {
    if (!_hasActiveDummy) return;
    ConstructionDummy* dummy = CurrentDummy();
    ConstructionVision* vision = _vision.Get();
    // The flag says there is a preview but the object or its component is gone. Clearing with an
    // announcement lets listeners of OnClearDummy drop their state as well.
    if (!dummy) {
        ClearDummy(true);
        return;
    }
    // The pose comes first because the rays below start from the preview's own points; checking
    // earlier would judge the previous frame's place. A turn made in this frame shows at the next
    // pose.
    if (vision) PoseDummy(*dummy, vision->ConstructionData(), _currentAngleY);
    // The scroll counts only as moved or not moved; its sign is not passed on, so the direction
    // comes from _rotateSpeed.
    _isRotating = engine::Input::mouseScrollDelta().y != 0.0f || _isRotatePressed;
    _currentAngleY = RotateStep(_currentAngleY, _rotateSpeed, _isRotating);
    dummy->UpdateRaycastCondition();
    dummy->RefreshLook();
}

void ConstructionHandler::ClearDummy(bool announce) {
    // Taken before the state is wiped, so a repeated call stays silent. The event comes last, when
    // listeners already find no preview.
    const bool had = _hasActiveDummy || _currentDummy.Get();
    _hasActiveDummy = false;
    if (engine::GameObject* go = _currentDummy.Get()) engine::Destroy(go);
    _currentDummy = nullptr;
    if (had && announce) OnClearDummy.Invoke();
}

// Does nothing without an active preview, which lets the mode changes below call it
// unconditionally.
void ConstructionHandler::OnCancelBuildButton() {
    if (!_hasActiveDummy) return;
    ClearDummy(true);
}

void ConstructionHandler::Pay(const ConstructionObjectConfig& receipt) {
    // Each type owns three neighbouring slots, one per skin: type 4 with skin 2 is slot 14. The
    // skin must stay within 0 to 2, or the index lands in another type's slots.
    const int k = static_cast<int>(receipt.Type) * 3 + receipt.SkinNumber;
    ::ConstructionSaveSystem* save = _saveSystem.Get();
    ConstructionSaveData* data = save ? save->Data() : nullptr;
    if (data && data->IAP && k >= 0 && static_cast<std::size_t>(k) < data->IAP->BuyedCounts.size()) {
        // A reference into the save data, so the decrement below changes the stored stock
        // directly. One bought unit pays for the whole piece and leaves the inventory untouched.
        int& stock = data->IAP->BuyedCounts[static_cast<std::size_t>(k)];
        // A negative stock is treated as empty and the inventory pays. The value is not corrected,
        // so the flag limits the warning to one for this handler.
        if (stock < 0) {
            if (!_warnedNegativeStock)
                engine::Log::Warning("[ConstructionHandler] bought stock " + std::to_string(stock) + " at " +
                                     std::to_string(k) + " read as 0");
            _warnedNegativeStock = true;
        } else if (stock > 0) {
            --stock;
            return;
        }
    }
    const PlayerManager* player = PlayerManager::Instance();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    if (!inventory) return;
    const float coef = ConstructionCoef();
    // Stops at the shorter of the two lists, so an item without a count costs nothing.
    for (std::size_t i = 0; i < receipt.Items.size() && i < receipt.Counts.size(); ++i)
        inventory->Remove(receipt.Items[i], PayCount(receipt.Counts[i], coef), true);
}

void ConstructionHandler::OnPressBuildButton(const ConstructionObjectConfig& receipt) {
    ConstructionDummy* dummy = CurrentDummy();
    // The verdict is asked for again at the press, so the button's look in the interface is not
    // what decides.
    if (!_hasActiveDummy || !dummy || !dummy->Condition()) return;
    const engine::Transform* pose = dummy->transform();
    engine::GameObject* built = engine::Instantiate(dummy->BuildingTemplate(), pose->position(), nullptr);
    ConstructionObject* piece = built ? built->GetComponent<ConstructionObject>() : nullptr;
    // Checked before any zone is taken or anything is paid, so a bad template costs the player
    // nothing and leaves the preview in place.
    if (!piece) {
        engine::Log::Warning("[ConstructionHandler] template \"" + dummy->BuildingTemplate() +
                             "\" made no piece; nothing was built or paid");
        if (built) engine::DestroyImmediate(built);
        return;
    }
    built->name = dummy->BuildingTemplate();
    built->transform()->SetPosition(pose->position());
    built->transform()->SetEulerAngles(pose->eulerAngles());
    _lastBuilt = piece;
    piece->OnStand(receipt.SkinNumber);
    const ConstructionVision* vision = _vision.Get();
    // Occupies the zone that was aimed at; the call after it handles other zones at the same spot.
    // Sliding pieces skip both, so several can share one surface.
    if (!TakesNoZone(dummy->Type()) && vision && vision->ConstructionData().HasTrigger)
        if (ConstructionZoneTrigger* zone = vision->ConstructionData().Trigger.Get()) zone->OnBusy();
    if (!TakesNoZone(dummy->Type())) MarkSharedPlaces(*piece);
    // Payment comes before the event and before the resource check further down, so both see what
    // is left after this piece.
    Pay(receipt);
    OnConstructionStand.Invoke(receipt);
    VibrateSystem::TryToTaptic(TapticTypes::Medium);
    if (!_buildItemSoundCollection.empty()) {
        // Clips play in turn: with three of them 0, 1, 2, then 0 again. The modulo also keeps the
        // index valid if SetSounds has since supplied a shorter list.
        const std::size_t n = static_cast<std::size_t>(_buildSoundNumber) % _buildItemSoundCollection.size();
        if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(_buildItemSoundCollection[n], 1.0f);
        _buildSoundNumber = static_cast<int>((n + 1) % _buildItemSoundCollection.size());
    }
    // Holds off ExitConstructionMode. Both ways out of this method must lower it again: the
    // delayed call when the receipt is reused, the direct line otherwise.
    _isDelayAfterBuildActive = true;
    if (!_ui.Get()) _ui = engine::World::Current().FindObjectOfType<ConstructionUI>(true);
    ConstructionUI* ui = _ui.Get();
    // Without an interface this is false, so the mode takes the path that ends the preview.
    const bool enough = ui && ui->CheckEnoughResourceToSetReceiptAgain();
    if (enough && receipt.ShouldReuseAfterBuild) {
        // The delayed call holds a reference that it tests first, because the handler may be gone
        // by the time it runs.
        engine::Ref<ConstructionHandler> self = this;
        StartRoutine(KVQLibrary::DelayedCall(
            [self] {
                ConstructionHandler* handler = self.Get();
                if (!handler) return;
                OnTryToSetReceiptAgain.Invoke();
                handler->_isDelayAfterBuildActive = false;
            },
            DelayAfterBuild));
        return;
    }
    if (!enough) OnShowBuyButtonOnLastReceipt.Invoke();
    OnNeedToUpdateReceipts.Invoke();
    // Lowered before the preview is cleared, so a listener of OnClearDummy that leaves the mode is
    // not turned away.
    _isDelayAfterBuildActive = false;
    OnCancelBuildButton();
}

// Adjoining pieces can each offer a zone at the same spot, for example two that both wait for a
// wall there, while only one of them was aimed at. The first loop occupies such zones on the other
// pieces; the second occupies the new piece's own zones where a neighbour already stands. The new
// piece must have its final position before this is called.
void ConstructionHandler::MarkSharedPlaces(ConstructionObject& built) {
    const Z kind = GetZoneByObjectType(built.Type());
    const engine::Vector3 at = built.transform()->position();
    const std::vector<ConstructionObject*> pieces = ConstructionObject::ScenePieces();
    for (ConstructionObject* other : pieces) {
        if (other == &built) continue;
        for (ConstructionZoneTrigger* zone : other->Zones()) {
            const engine::Transform* point = zone->Point();
            // The limit is a squared distance and is compared with a squared length, so it must
            // not be given in plain units.
            if (zone->IsFree() && zone->WaitedType() == kind && point &&
                (point->position() - at).sqrMagnitude() <= SamePlaceSqrDistance)
                zone->OnBusy();
        }
    }
    for (ConstructionZoneTrigger* zone : built.Zones()) {
        const engine::Transform* point = zone->Point();
        if (!zone->IsFree() || !point) continue;
        for (ConstructionObject* other : pieces) {
            // Sliding pieces occupy nothing, so one lying near a zone's point must not close it.
            if (other == &built || TakesNoZone(other->Type())) continue;
            if (GetZoneByObjectType(other->Type()) != zone->WaitedType()) continue;
            if ((point->position() - other->transform()->position()).sqrMagnitude() > SamePlaceSqrDistance) continue;
            zone->OnBusy();
            break;
        }
    }
}

void ConstructionHandler::EnterDestroyMode() {
    _isDestroyModeActive = true;
    // OnPressDestroyButton refuses to work while a preview is active, so the preview has to go on
    // entry.
    OnCancelBuildButton();
    if (ConstructionVision* vision = _vision.Get()) vision->EnableDestroyVision();
    OnChangeDestroyMode.Invoke(true);
}

void ConstructionHandler::ExitDestroyMode() {
    _isDestroyModeActive = false;
    OnCancelBuildButton();
    if (ConstructionVision* vision = _vision.Get()) vision->DisableDestroyVision();
    OnChangeDestroyMode.Invoke(false);
}

void ConstructionHandler::PlayDestroySound() {
    if (_destroyItemSoundCollection.empty()) return;
    const std::size_t n = static_cast<std::size_t>(_destroySoundNumber) % _destroyItemSoundCollection.size();
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(_destroyItemSoundCollection[n], 1.0f);
    _destroySoundNumber = static_cast<int>((n + 1) % _destroyItemSoundCollection.size());
}

void ConstructionHandler::OnPressDestroyButton() {
    ConstructionVision* vision = _vision.Get();
    if (_hasActiveDummy || !_isDestroyModeActive || !vision) return;
    ConstructionObject* piece = vision->DestroyData().HasObject ? vision->DestroyData().Object.Get() : nullptr;
    // Shared by stoves, boxes and plain pieces. A piece that may not be destroyed only reports its
    // name code, empty when it has no config, and no sound is played.
    auto takeApart = [&](ConstructionObject& target) {
        if (!target.CanBeDestroyed()) {
            const ConstructionObjectConfig* config = target.Config();
            OnShowUndestroyableReason.Invoke(config ? config->NameCode : std::string());
            return;
        }
        TearDown(target);
        PlayDestroySound();
    };
    // A fire or container under the aim goes before the piece found by the destroy aim, and each
    // of its paths returns, so one press never also takes down that piece.
    if (vision->HasBonfire() || vision->HasContainer()) {
        if (vision->HasBonfire()) {
            Bonfire* fire = vision->GetBonfire();
            if (!fire) return;
            // A fire taken apart is the stove it burns in; a fire of the building mode is left alone.
            if (ConstructionObject* stove = fire->gameObject()->GetComponentInParent<ConstructionObject>())
                takeApart(*stove);
            return;
        }
        Container* container = vision->GetContainer();
        if (!container) return;
        // A built box is a piece: taken down as one, it pays its refund, frees its place and no
        // longer weighs on the floor under it.
        if (ConstructionObject* box = container->gameObject()->GetComponentInParent<ConstructionObject>()) {
            takeApart(*box);
            return;
        }
        // A container that belongs to no piece skips TearDown: there are no neighbours to tell,
        // and this path plays no destroy sound.
        container->Destroy();
        return;
    }
    if (piece) takeApart(*piece);
}

void ConstructionHandler::TearDown(ConstructionObject& piece) {
    // The place is read and passed to the other pieces before the piece is destroyed. They receive
    // only the position, not the piece itself.
    const engine::Vector3 at = piece.transform()->position();
    const std::vector<ConstructionObject*> pieces = ConstructionObject::ScenePieces();
    for (ConstructionObject* other : pieces)
        if (other != &piece) other->OnDestroyConstructionObject(at);
    piece.Destroy();
}

void ConstructionHandler::ExitConstructionMode() {
    // Refuses silently; the caller is not told that the mode is still on.
    if (_isDelayAfterBuildActive || _isOpenConstructionShop) return;
    _isConstructionModeActive = false;
    OnCancelBuildButton();
    if (ConstructionVision* vision = _vision.Get()) {
        vision->DisableVision();
        vision->DisableDestructionVision();
    }
    const std::vector<ConstructionObject*> pieces = ConstructionObject::ScenePieces();
    // Every piece drops its look and zones before the save below is written and before listeners
    // hear that the mode has ended.
    for (ConstructionObject* piece : pieces) {
        piece->OnStopLookToDestroy();
        piece->DisableTriggerZones();
    }
    if (SaveSystem* save = SaveSystem::Instance()) save->Save(true);
    if (TimeSystem* clock = TimeSystem::Instance()) clock->OnExitConstructionMode();
    OnExitConstructionMode.Invoke();
    engine::Ref<ConstructionHandler> self = this;
    // The advertisement is tried only after a delay, by which time the handler may be gone, hence
    // the tested reference.
    Invoke("TryToShowInter", InterDelay, [self] {
        if (ConstructionHandler* handler = self.Get()) handler->TryToShowInter();
    });
}

void ConstructionHandler::TryToShowInter() {
    AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnExitConstructionMode, InterShowDelay);
}

void ConstructionHandler::OnOpenConstructionShop() { _isOpenConstructionShop = true; }

void ConstructionHandler::OnCloseConstructionShop() {
    // Closing the shop starts the same delay as a build does, so a press that closes the shop
    // cannot leave the mode at once as well.
    _isDelayAfterBuildActive = true;
    _isOpenConstructionShop = false;
    engine::Ref<ConstructionHandler> self = this;
    StartRoutine(KVQLibrary::DelayedCall(
        [self] {
            if (ConstructionHandler* handler = self.Get()) handler->_isDelayAfterBuildActive = false;
        },
        DelayAfterBuild));
}

void ConstructionHandler::Pause() {
    // The exit can still be refused here while a delay runs, in which case pausing leaves the mode
    // on.
    if (_isConstructionModeActive && !_isOpenConstructionShop) ExitConstructionMode();
}

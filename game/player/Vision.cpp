/*
 * Casts the player's sight rays in timed groups and turns what they meet into a focused object, an
 * interaction type, cursor text and pickup progress. Update finds the due groups, CastGroup their
 * active rays, and Cast passes a hit to the handler for its ray type, or a miss or blocked view to
 * OnEmptyRay. The typed rays share one interaction type, so a focused interactable holds back
 * collectables and mini-games. Casting needs both the overall active flag and the ray's own.
 */
#include "game/player/Vision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Settings.h"
#include "engine/text/Localization.h"
#include "game/construction/BuildingHandler.h"
#include "game/construction/ConstructionHandler.h"
#include "game/construction/ConstructionObject.h"
#include "game/dog/DogActor.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/Container.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/Hittable.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/ui/PauseUI.h"
#include "game/vehicles/VehicleRefuelInteractable.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/Bonfire.h"
#include "game/world/BreakHandler.h"

namespace {

// Triggers (warm zones, the outline sphere around the player) are volumes, not things to look at.
constexpr auto kRayTriggers = engine::QueryTriggerInteraction::Ignore;

using engine::Localized;

// Prefers the collider's own object, while HitTransform prefers the hit's transform, so the two
// can name different objects for one hit. Null when the hit has neither.
engine::GameObject* HitObject(const engine::RaycastHit& hit) {
    if (hit.collider) return hit.collider->gameObject();
    return hit.transform ? hit.transform->gameObject() : nullptr;
}

// Occlusion puts both of its hits through this same order, so that one surface met by two rays
// compares equal.
engine::Transform* HitTransform(const engine::RaycastHit& hit) {
    if (hit.transform) return hit.transform;
    return hit.collider ? hit.collider->transform() : nullptr;
}

// Treats two hits as one thing when the nearest T at or above each is the same, such as two parts
// of one door. Two objects without a T do not match, even though both searches give null.
template <class T>
bool SameNearestAbove(engine::Transform* a, engine::Transform* b) {
    T* first = a ? a->gameObject()->GetComponentInParent<T>() : nullptr;
    T* second = b ? b->gameObject()->GetComponentInParent<T>() : nullptr;
    return first && first == second;
}

// `known` tells a type without an interaction from a real result, so the caller can leave the
// present interaction type alone.
InteractionTypes MiniGameInteraction(MiniGameTypes type, bool& known) {
    known = true;
    switch (type) {
        case MiniGameTypes::Battery: return InteractionTypes::Insert;
        case MiniGameTypes::Cabel: return InteractionTypes::Connect;
        case MiniGameTypes::Lockpick: return InteractionTypes::Lockpick;
        case MiniGameTypes::Safe: return InteractionTypes::Safe;
        case MiniGameTypes::Fishing: return InteractionTypes::Fishing;
    }
    known = false;
    return InteractionTypes::Empty;
}

}  // namespace

// ----- settings ---------------------------------------------------------------------------------

void VisionData::ResolveLayer() {
    // Each name sets one bit: layers 3 and 5 give 8 + 32 = 40. If no name is known the mask stays
    // empty.
    int mask = 0;
    for (const std::string& name : LayerNames) {
        const int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) {
            engine::Log::Warning("[Vision] unknown layer \"" + name + "\" left out of a ray");
            continue;
        }
        mask |= 1 << layer;
    }
    Layer = engine::LayerMask(mask);
}

// Casting uses the masks and not the names, so this has to run before the rays are copied into a
// Vision.
void VisionSettings::OnLoaded() {
    for (VisionData& data : Visions) data.ResolveLayer();
}

VisionSettings VisionSettings::Load() {
    VisionSettings settings;
    engine::LoadSettings(settings, "Vision");
    return settings;
}

// Belongs before Start, which records the position of the default ray in this list.
void Vision::SetSettings(const VisionSettings& settings) {
    _visions = settings.Visions;
    _pickupDelay = settings.PickupDelay;
}

// ----- switches -----------------------------------------------------------------------------------

engine::Transform* Vision::CameraPoint() const { return _cameraTransform.Get(); }
void Vision::SetCameraPoint(engine::Transform* point) { _cameraTransform = point; }
void Vision::SetInteractionHandler(InteractionHandler* handler) { _interactionHandler = handler; }
void Vision::SetBreakHandler(BreakHandler* handler) { _breakHandler = handler; }

// A type that has no ray in the list counts as active, and the overall active flag is not
// considered.
bool Vision::IsVisionActive(VisionTypes type) const {
    for (const VisionData& data : _visions)
        if (data.Type == type && !data.Active) return false;
    return true;
}

// Switches on every ray, including those turned off singly through DisableVision; the earlier
// choice is not remembered.
void Vision::Enable() {
    _isActive = true;
    for (VisionData& data : _visions) data.Active = true;
}

// Stops the rays but releases nothing: what was focused stays in its slot until something clears
// it.
void Vision::Disable() {
    _isActive = false;
    for (VisionData& data : _visions) data.Active = false;
}

void Vision::EnableVision(VisionTypes type) {
    for (VisionData& data : _visions)
        if (data.Type == type) data.Active = true;
}

void Vision::DisableVision(VisionTypes type) {
    for (VisionData& data : _visions)
        if (data.Type == type) data.Active = false;
}

// Writes every flag, so the named type is also switched off if it was on.
void Vision::EnableAllExcept(VisionTypes type) {
    for (VisionData& data : _visions) data.Active = data.Type != type;
}

void Vision::DisableAllExcept(VisionTypes type) {
    for (VisionData& data : _visions) data.Active = data.Type == type;
}

// Leaves the rays' own flags, the timers and the focus untouched, so that casting can go on with
// the same set of rays.
void Vision::Pause() { _isActive = false; }

void Vision::Resume() {
    // Pauses are not counted: one Resume ends them all, whichever screen asked for them.
    _isActive = true;
    // Building mode keeps just the default ray, even if a screen was opened and closed meanwhile.
    // Outside it the old focus is dropped, and the next cast finds its target afresh.
    if (_isBuildingModeActive)
        DisableAllExcept(VisionTypes::Default);
    else
        ClearInteractable();
}

// ----- lifecycle ----------------------------------------------------------------------------------

void Vision::Start() {
    // Looked up once. Without a player at this moment the reference is not set here, and automatic
    // pickup adds nothing while it is null.
    if (PlayerManager* player = PlayerManager::Instance()) _inventory = player->Inventory();
    // -1 stands for no default ray; IsOccluded then takes every view as free.
    _defaultVisionIndex = -1;
    for (size_t i = 0; i < _visions.size(); ++i) {
        if (_visions[i].Type == VisionTypes::Default) {
            _defaultVisionIndex = static_cast<int>(i);
            break;
        }
    }
    _isActive = true;
    // Negative starts spread the groups' first casts over up to one and a half periods, so the
    // four groups do not all cast on the same frame.
    for (size_t i = 0; i < _updateTimers.size(); ++i) _updateTimers[i] = -UpdateTimes[i] * engine::Random::Range(0.5f, 1.5f);
}

void Vision::Update() {
    if (!_isActive) return;
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < _updateTimers.size(); ++i) {
        _updateTimers[i] += dt;
        // At most one cast per group a frame; time lost in a long frame is not caught up.
        if (_updateTimers[i] >= UpdateTimes[i]) {
            _updateTimers[i] = 0.0f;
            // The timer's index is the group's enum value, so UpdateTimes has to follow the order
            // of UpdateRayTypes.
            CastGroup(static_cast<UpdateRayTypes>(i));
        }
    }
}

void Vision::OnEnable() { Bind(true); }

// Clears the rays' own flags as well as the overall one. OnEnable only binds the events; switching
// the rays on again is left to a call such as Enable.
void Vision::OnDisable() {
    Disable();
    Bind(false);
}

// One list serves both binding and unbinding, so an event added here is also released on disable.
void Vision::Bind(bool on) {
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, ENGINE_METHOD(Vision::Pause));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this, ENGINE_METHOD(Vision::Resume));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(Vision::Pause));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(Vision::Resume));
    BindEvent(on, BuildingHandler::OnEnterBuildingMode, this, ENGINE_METHOD(Vision::OnEnterBuildingMode));
    BindEvent(on, BuildingHandler::OnExitBuildingMode, this, ENGINE_METHOD(Vision::OnExitBuildingMode));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(Vision::Pause));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(Vision::Resume));
    BindEvent(on, PauseUI::OnChangeAutopickup, this, ENGINE_METHOD(Vision::OnAutoPickupChanged));
    // This class raises the event itself after an automatic pickup, so its own pickups and those
    // of the interaction handler clear the focus through the same method.
    BindEvent(on, Vision::OnCollect, this, ENGINE_METHOD(Vision::OnCollectableCollected));
    BindEvent(on, InteractionHandler::OnCollect, this, ENGINE_METHOD(Vision::OnCollectableCollected));
    BindEvent(on, Container::OnDestroyContainer, this, ENGINE_METHOD(Vision::OnContainerDestroyed));
    BindEvent(on, ShootHandler::OnStartAim, this, ENGINE_METHOD(Vision::OnStartAim));
    BindEvent(on, ShootHandler::OnFinishAim, this, ENGINE_METHOD(Vision::OnFinishAim));
}

// ----- casting ------------------------------------------------------------------------------------

void Vision::CastGroup(UpdateRayTypes group) {
    // By index: a handler may switch rays while the group is cast, never add or remove them.
    for (size_t i = 0; i < _visions.size(); ++i) {
        const VisionData& data = _visions[i];
        if (data.UpdateType == group && data.Active) Cast(data);
    }
}

void Vision::Cast(const VisionData& data) {
    engine::Transform* camera = _cameraTransform.Get();
    if (!camera) return;
    const engine::Vector3 forward = camera->forward();
    // Starts one unit behind the camera, so that a surface right at the camera point is still met
    // from outside. The reach in front shrinks by the same unit: a length of 3 reaches 2 ahead.
    const engine::Vector3 origin = camera->position() - forward;
    if (engine::Physics::Raycast(origin, forward, _hit, data.Length, data.Layer, kRayTriggers)) {
        // A blocked view counts as a miss, so the focus is released instead of staying on
        // something behind a wall.
        if (IsOccluded(data, _hit)) {
            OnEmptyRay(data.Type);
            return;
        }
        // Just the default ray moves the looked-at point; the other rays would make it jump
        // between their own targets.
        if (data.Type == VisionTypes::Default) {
            _currentVisionPos = _hit.point;
            _currentVisionNormal = _hit.normal;
        }
        engine::GameObject* target = HitObject(_hit);
        // A hit without an object is neither a hit nor a miss: the focus stays as it was.
        if (!target) return;
        switch (data.Type) {
            case VisionTypes::Default: OnDefaultHit(target); break;
            case VisionTypes::MiniGame: OnMiniGameHit(target); break;
            case VisionTypes::Collectable: OnCollectableHit(target); break;
            case VisionTypes::Interactable: OnInteractableHit(target); break;
        }
        return;
    }
    OnEmptyRay(data.Type);
    // Where the ray ends; the normal of the last surface stays.
    if (data.Type == VisionTypes::Default) _currentVisionPos = origin + forward * data.Length;
}

// Sends a second ray over the default ray's layers and asks whether it meets something else before
// the typed hit. Rays that do not ask for the check, and the default ray itself, are never
// blocked.
bool Vision::IsOccluded(const VisionData& data, const engine::RaycastHit& typedHit) const {
    if (!data.UseDefaultOcclusionCheck || data.Type == VisionTypes::Default || _defaultVisionIndex < 0) return false;
    const VisionData& defaultData = _visions[static_cast<size_t>(_defaultVisionIndex)];
    engine::Transform* camera = _cameraTransform.Get();
    // Origin and direction must stay the same as in Cast, or the typed hit's distance would not
    // fit this ray.
    const engine::Vector3 forward = camera->forward();
    const engine::Vector3 origin = camera->position() - forward;
    engine::RaycastHit first;
    // The ray ends at the typed hit: for a hit at 2.5, a wall at 3 is not looked at.
    if (!engine::Physics::Raycast(origin, forward, first, typedHit.distance, defaultData.Layer, kRayTriggers))
        return false;
    engine::Transform* seen = HitTransform(first);
    engine::Transform* wanted = HitTransform(typedHit);
    if (seen == wanted) return false;
    // Another collider in front does not block when it belongs to the same thing, such as the
    // frame around a handle. Which component decides that depends on the ray type.
    switch (data.Type) {
        case VisionTypes::MiniGame: return !SameNearestAbove<MiniGame>(seen, wanted);
        case VisionTypes::Collectable: return !SameNearestAbove<Collectable>(seen, wanted);
        case VisionTypes::Interactable:
            // Either shared ancestor is enough: parts of one construction do not hide each other,
            // nor do parts of one interactable.
            return !SameNearestAbove<ConstructionObject>(seen, wanted) && !SameNearestAbove<Interactable>(seen, wanted);
        case VisionTypes::Default: break;
    }
    return true;
}

// ----- hits ---------------------------------------------------------------------------------------

void Vision::OnDefaultHit(engine::GameObject* target) {
    // Looks for the AI on the struck object itself, not on its parents, and raises the event again
    // on each such cast while aiming.
    if (_isAiming && target->GetComponent<AIController>()) OnAim.Invoke(PlayerActionsTypes::Aim);
}

// The interactable slot also holds a plain object the interactable ray met (the ground, a rock):
// that is no focus, and must not keep the player from seeing what lies there.
bool Vision::IsInteractableFocused() const {
    engine::GameObject* focused = _interactableObject.Get();
    return focused && focused->GetComponent<Interactable>();
}

void Vision::OnMiniGameHit(engine::GameObject* target) {
    // A mini-game has the lowest rank: a focused interactable or collectable keeps its interaction
    // type.
    if (IsInteractableFocused() || _collectableObject.Get()) return;
    // The slot is filled even if the object has no MiniGame, so the next empty ray resets the
    // interaction type.
    _miniGameObject = target;
    MiniGame* game = target->GetComponent<MiniGame>();
    if (!game) return;
    bool known = false;
    const InteractionTypes type = MiniGameInteraction(game->Type(), known);
    if (known) SetInteractionType(type);
}

void Vision::SetCollectableCursorText(Collectable* collectable) {
    if (!collectable) return;
    OnStartLookAtSomething.Invoke(collectable->IsNativeIAP() ? CursorIconTypes::IAP : CursorIconTypes::Active,
                                  collectable->GetCollectableName());
}

void Vision::OnCollectableHit(engine::GameObject* target) {
    if (IsInteractableFocused()) return;
    Collectable* collectable = target->GetComponent<Collectable>();
    if (!collectable) {
        OnStopLookAtSomething.Invoke();
        return;
    }
    _isCollectableFocused = true;
    SetCollectableCursorText(collectable);

    // Items sold for real money are never taken just by looking. For the others the tutorial turns
    // automatic pickup on, whatever the setting says.
    const bool autoPickup = !collectable->IsNativeIAP() && (SaveSystem::IsTutorialActive() || Settings::Current().AutoPickup);
    if (!autoPickup) {
        _collectableObject = target;
        SetInteractionType(InteractionTypes::Take);
        // A timer may still be running from another item if the gaze moved over without an empty
        // ray in between.
        StopPickupTimer();
        return;
    }
    // A new target starts its own wait; looking on at the same one falls through to the check of
    // the elapsed time.
    if (target != _collectableObject.Get()) {
        _collectableObject = target;
        StartPickupTimer();
        return;
    }
    const SkillSystem* skills = SkillSystem::Instance();
    const float coef = skills ? skills->CollectableCoef() : 1.0f;
    // The skill shortens the wait: 2 s with a factor of 1.25 becomes 1.6 s. A factor of 0 or less
    // leaves the plain delay and avoids the division.
    const float delay = coef > 0.0f ? _pickupDelay / coef : _pickupDelay;
    if (engine::Time::time() - _startLookTime < delay) return;
    // The dog may have claimed it since it was focused: it is the dog's then, and adding it first
    // would leave the player a copy of what the dog carries away.
    if (!collectable->IsCollected() && !collectable->IsReservedByDog()) {
        InventoryManager* inventory = _inventory.Get();
        // The item is collected only once the inventory has accepted it; if it is refused, it
        // stays in the world.
        if (inventory && inventory->TryToAdd(collectable->CollectableItem, collectable->Quantity)) {
            // Raised before Collect, so listeners get the collectable as it was before that call
            // changes it.
            OnCollect.Invoke(collectable);
            collectable->Collect();
            VibrateSystem::TryToTaptic(TapticTypes::Light);
        }
    }
    // Ends the progress display even if nothing was taken. After a refusal the focus and the look
    // time remain, so the next cast tries again without a new wait.
    StopPickupTimer();
}

void Vision::OnInteractableHit(engine::GameObject* target) {
    // Searches upwards first, since the ray may strike a child collider, and then below the struck
    // object for a fire.
    Interactable* interactable = target->GetComponentInParent<Interactable>();
    if (!interactable) interactable = target->GetComponentInChildren<Bonfire>();
    if (!interactable) {
        // Looking from a door or a fire onto a wall is looking away from it: it loses its focus,
        // labels and buttons before the wall takes the slot.
        if (IsInteractableFocused()) ClearInteractable();
        // With the slot filled, the next empty ray runs ClearInteractable.
        _interactableObject = target;
        OnStopLookAtSomething.Invoke();
        return;
    }

    InteractionTypes type = interactable->InteractionType();
    if (interactable->Type() == InteractableTypes::Dog) {
        // The dog decides its own type through `type`. If it agrees, it goes on below like any
        // other interactable.
        if (auto* dog = dynamic_cast<DogActor*>(interactable); dog && !dog->TryGetInteractionType(type)) {
            // A dog with nothing to offer either loses the focus altogether or keeps it with the
            // command buttons and an empty type.
            if (!dog->CanFocusWithoutInteraction()) {
                ClearInteractable();
                return;
            }
            _interactableObject = dog->gameObject();
            if (InteractionHandler* handler = _interactionHandler.Get()) handler->ShowDogCommandButtons(dog);
            SetInteractionType(InteractionTypes::Empty);
            dog->InitFocus();
            return;
        }
    }

    // Stores the object that carries the Interactable, not the struck child: IsInteractableFocused
    // and ClearInteractable search that object alone.
    _interactableObject = interactable->gameObject();
    SetInteractionType(type);
    // A tank that a rewarded advertisement would fill says so on the button.
    if (auto* tank = dynamic_cast<VehicleRefuelInteractable*>(interactable); tank && tank->IsRewardedRefuelAvailable())
        if (InteractionHandler* handler = _interactionHandler.Get()) handler->SetAdView("");
    // Runs on each cast that hits, not just on the first, so InitFocus has to bear repeated calls.
    interactable->InitFocus();

    // Types not listed here get no cursor text from this method.
    switch (interactable->Type()) {
        case InteractableTypes::Bonfire:
            if (auto* bonfire = dynamic_cast<Bonfire*>(interactable)) {
                OnStartLookAtSomething.Invoke(CursorIconTypes::Active, bonfire->GetCursorName());
                // Cooking is offered at a living fire outside the tutorial; in the other cases the
                // button is hidden again, for instance when the fire dies while looked at.
                if (!bonfire->IsDead() && !SaveSystem::IsTutorialActive())
                    OnShowCookButton.Invoke();
                else
                    OnHideCookButton.Invoke();
            }
            break;
        case InteractableTypes::Hittable: OnHittableFocused(interactable); break;
        case InteractableTypes::Vehicle:
            OnStartLookAtSomething.Invoke(CursorIconTypes::Active, interactable->GetName());
            break;
        case InteractableTypes::WheelOfFortune:
            OnStartLookAtSomething.Invoke(CursorIconTypes::Active, Localized(WheelOfFortuneCursorKey));
            break;
        default: break;
    }
}

// Runs after the caller has set the object's general type and replaces it for a Hittable: Hit when
// the tool is ready, otherwise Empty with a thought.
void Vision::OnHittableFocused(Interactable* interactable) {
    BreakHandler* breaker = _breakHandler.Get();
    if (auto* hittable = dynamic_cast<Hittable*>(interactable)) {
        if (breaker && breaker->TryGetReadyToBreak(hittable)) {
            SetInteractionType(InteractionTypes::Hit);
            return;
        }
        SetInteractionType(InteractionTypes::Empty);
        ShowEmptyHandsThought();
        return;
    }
    // Reached by an object that reports the Hittable type without being of the Hittable class; the
    // thought comes only with a tool in hand.
    if (breaker && breaker->HasInstrumentInHand()) OnCallThought.Invoke(Localized(TreeIsTooBigThoughtKey));
}

void Vision::ShowEmptyHandsThought() {
    const float now = engine::Time::time();
    // The ray keeps hitting while the player looks on, so the thought is held back until more than
    // the interval has passed.
    if (now - _lastEmptyHandsThoughtTime <= EmptyHandsThoughtInterval) return;
    _lastEmptyHandsThoughtTime = now;
    OnCallThought.Invoke(Localized(EmptyHandsThoughtKey));
}

// ----- losing focus -------------------------------------------------------------------------------

void Vision::OnEmptyRay(VisionTypes type) {
    switch (type) {
        case VisionTypes::Default: _defaultObject = nullptr; break;
        case VisionTypes::MiniGame:
            // Resets the shared type only if this ray had something. Without the check, a
            // mini-game ray that meets nothing would wipe the type of a focused door on each cast.
            if (_miniGameObject.Get()) {
                _miniGameObject = nullptr;
                SetInteractionType(InteractionTypes::Empty);
            }
            break;
        case VisionTypes::Collectable: ClearCollectable(); break;
        case VisionTypes::Interactable:
            // The same guard as for the mini-game: an empty slot means there is nothing to undo.
            if (_interactableObject.Get()) ClearInteractable();
            break;
    }
}

void Vision::ClearInteractable() {
    // LostFocus has to come before the slot is emptied. A plain object in the slot gets no such
    // call, but the buttons, type and cursor are still reset.
    if (engine::GameObject* focused = _interactableObject.Get())
        if (auto* interactable = focused->GetComponent<Interactable>()) interactable->LostFocus();
    _interactableObject = nullptr;
    if (InteractionHandler* handler = _interactionHandler.Get()) handler->HideDogCommandButtons();
    SetInteractionType(InteractionTypes::Empty);
    OnLostHittable.Invoke();
    OnHideCookButton.Invoke();
    OnStopLookAtSomething.Invoke();
}

void Vision::ClearCollectable() {
    // Asks the flag and not the slot: the slot reads null once its object is destroyed, and the
    // type and timer would then never be reset.
    if (!_isCollectableFocused) return;
    _collectableObject = nullptr;
    _isCollectableFocused = false;
    SetInteractionType(InteractionTypes::Empty);
    StopPickupTimer();
}

void Vision::StartPickupTimer() {
    _startLookTime = engine::Time::time();
    _isAutoCollectTimerActive = true;
    // Going straight from one item to the next raises this again without a stop in between, so
    // listeners must restart their progress.
    OnStartPickup.Invoke(_pickupDelay);
}

void Vision::StopPickupTimer() {
    // Makes repeated calls harmless: listeners hear one stop, and none if no pickup was running.
    if (!_isAutoCollectTimerActive) return;
    _isAutoCollectTimerActive = false;
    OnStopPickup.Invoke();
}

void Vision::SetInteractionType(InteractionTypes type) {
    if (InteractionHandler* handler = _interactionHandler.Get()) handler->SetInteractionType(type);
}

// ----- event handlers -----------------------------------------------------------------------------

void Vision::OnCollectableCollected(Collectable* collectable) {
    // The event arrives for any collectable, so one that is not focused must leave the focus
    // alone.
    if (collectable && collectable->gameObject() == _collectableObject.Get()) ClearCollectable();
}

void Vision::OnContainerDestroyed(Container* container) {
    // Clears at once, so that label and buttons do not outlast the container until the next cast.
    if (container && container->gameObject() == _interactableObject.Get()) ClearInteractable();
}

void Vision::OnAutoPickupChanged(bool isOn) {
    // Turning the setting on needs nothing here, as each collectable hit reads it afresh.
    if (!isOn) StopPickupTimer();
}

void Vision::OnEnterBuildingMode() {
    // Remembered so that Resume can bring back building mode's single ray instead of clearing the
    // focus.
    _isBuildingModeActive = true;
    DisableAllExcept(VisionTypes::Default);
}

void Vision::OnExitBuildingMode() {
    _isBuildingModeActive = false;
    // Also lifts a pause, since Enable sets the overall flag together with every ray.
    Enable();
}

// Sets just the flag; the Aim action itself follows when the default ray meets an animal.
void Vision::OnStartAim(WeaponTypes) { _isAiming = true; }
void Vision::OnFinishAim(WeaponTypes) { _isAiming = false; }

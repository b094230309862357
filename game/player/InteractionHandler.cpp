/*
 * Links what the player looks at to what the interaction button does. SetInteractionType takes the
 * offered type, raises the cursor text and updates the view; OnReleased later takes the tapped
 * type and asks Vision again for the focused object, so the action works on what is in focus at
 * the tap. Both depend on references that OnLoadSave collects from the player. Labels that can go
 * stale are taken down by a delayed check against the time of the last offer.
 */
#include "game/player/InteractionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "game/construction/BuildingHandler.h"
#include "game/dog/DogActor.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/Container.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/player/EnergyController.h"
#include "game/player/InteractiveDoor.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerManager.h"
#include "game/player/Vision.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/Hittable.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/ui/GameUI.h"
#include "game/ui/InteractionView.h"
#include "game/world/Bed.h"
#include "game/world/Bonfire.h"
#include "game/world/BreakHandler.h"

namespace {

using engine::Localized;

// The fixed cursor text of a type (a localisation key) and whether its label goes stale.
struct FixedText {
    InteractionTypes type;
    // Null means that no text is raised from the table, as for Take, whose text Take() sets from
    // the collectable.
    const char* key;
    // True schedules a CheckLostInteraction, which empties the view unless the offer has been
    // renewed.
    bool check;
};
// A type that is neither here nor in the switch of SetInteractionType still reaches the view, but
// without text or check.
constexpr FixedText kFixedTexts[] = {
    {InteractionTypes::Take, nullptr, true},
    {InteractionTypes::Sleep, "Cursor_Sleep", true},
    {InteractionTypes::Workbench, "Cursor_Workbench", true},
    {InteractionTypes::Note, "Cursor_Note", true},
    {InteractionTypes::Press, "Cursor_Press", false},
    {InteractionTypes::Fishing, "Cursor_FishingHole", false},
    {InteractionTypes::Refuel, "Interaction_Refuel", true},
    {InteractionTypes::Drive, "Cursor_Snowmobile", true},
};

// Types whose tap is answered by the Interactable on the focused object, through
// GenericInteraction. A type added to the enum does nothing on a tap until it is listed here, in
// IsMiniGame or in the switch of OnReleased.
bool IsGeneric(InteractionTypes type) {
    switch (type) {
        case InteractionTypes::Open:
        case InteractionTypes::Workbench:
        case InteractionTypes::Note:
        case InteractionTypes::Press:
        case InteractionTypes::Switch:
        case InteractionTypes::DogTame:
        case InteractionTypes::DogRecover:
        case InteractionTypes::AddResources:
        case InteractionTypes::Refuel:
        case InteractionTypes::Drive: return true;
        default: return false;
    }
}

// Types whose tap goes to EnterMiniGame, which asks Vision for its mini-game object and not for
// its interactable.
bool IsMiniGame(InteractionTypes type) {
    switch (type) {
        case InteractionTypes::Insert:
        case InteractionTypes::Connect:
        case InteractionTypes::Lockpick:
        case InteractionTypes::Safe:
        case InteractionTypes::Fishing: return true;
        default: return false;
    }
}

}  // namespace

Container* InteractionHandler::OpenedContainer() const { return _container.Get(); }
InteractionView* InteractionHandler::View() const { return _interactionView.Get(); }
void InteractionHandler::SetView(InteractionView* view) { _interactionView = view; }

// ----- the offered type ---------------------------------------------------------------------------

void InteractionHandler::SetInteractionType(InteractionTypes type) {
    // Until OnLoadSave has supplied these references an offer is dropped without a trace: neither
    // the time nor the type is recorded.
    if (!_vision.Get() || !_inventory.Get() || !_interactionView.Get()) return;
    // Stamped for every accepted offer. The stale check and the delay before a building can be
    // confirmed both count from here.
    _lastInteractionTime = engine::Time::time();
    _currentInteractionType = type;
    Vision* vision = _vision.Get();
    engine::GameObject* focused = vision->GetInteractable();

    switch (type) {
        case InteractionTypes::Empty:
            OnStopLookAtSomething.Invoke();
            UpdateView(type);
            return;
        case InteractionTypes::Open:
            if (!focused) return;
            // The container is tried first, so an object that is both container and door shows the
            // container's name. One that is neither raises no text but still updates the view.
            if (auto* container = focused->GetComponent<Container>())
                RaiseCursorText(container->Name());
            else if (focused->GetComponent<InteractiveDoor>())
                RaiseCursorKey("Cursor_Door");
            ScheduleCheck();
            UpdateView(type);
            return;
        case InteractionTypes::Hit:
        case InteractionTypes::Mine:
            // Without a Hittable in focus the text is left as it was, and the view changes all the
            // same.
            if (auto* hittable = focused ? focused->GetComponent<Hittable>() : nullptr) RaiseCursorText(hittable->GetName());
            UpdateView(type);
            return;
        case InteractionTypes::Switch:
            if (focused) RaiseCursorKey("Cursor_Switch");
            UpdateView(type);
            return;
        // FuelCheck updates the view itself, and only when there is fuel to offer.
        case InteractionTypes::BonfireFuel: FuelCheck(); return;
        default: break;
    }
    for (const FixedText& fixed : kFixedTexts) {
        if (fixed.type != type) continue;
        if (fixed.key) RaiseCursorKey(fixed.key);
        if (fixed.check) ScheduleCheck();
        break;
    }
    UpdateView(type);
}

void InteractionHandler::UpdateView(InteractionTypes type) {
    if (InteractionView* view = _interactionView.Get()) view->SetInteractionType(type);
}

// Every call schedules one more check; each only compares times, so the last refresh decides.
void InteractionHandler::ScheduleCheck() {
    Invoke("CheckLostInteraction", LostInteractionCheckTime, [this] { CheckLostInteraction(); });
}

// Offers renewed in the meantime have moved the time forward, so checks scheduled by earlier ones
// find a fresh label and do nothing. Only the view is emptied; the current type stays as it was.
void InteractionHandler::CheckLostInteraction() {
    if (engine::Time::time() - _lastInteractionTime <= LostInteractionAge) return;
    UpdateView(InteractionTypes::Empty);
}

void InteractionHandler::RaiseCursorText(const std::string& text) {
    OnStartLookAtSomething.Invoke(CursorIconTypes::Active, text);
}

void InteractionHandler::RaiseCursorKey(const char* key) { RaiseCursorText(Localized(key)); }

// One piece of wood, branch or coal is enough to offer the fuel view. Without an inventory the
// result is the same as having no fuel.
void InteractionHandler::FuelCheck() {
    const InventoryManager* inventory = _inventory.Get();
    const bool hasFuel = inventory && (inventory->GetConsumableCount(ConsumableTypes::Wood) > 0 ||
                                       inventory->GetConsumableCount(ConsumableTypes::Branch) > 0 ||
                                       inventory->GetConsumableCount(ConsumableTypes::Coal) > 0);
    if (hasFuel) {
        // Finding fuel re-arms the thought, so running out again is announced at once.
        _dontHaveFuelThought = false;
        ScheduleCheck();
        UpdateView(InteractionTypes::BonfireFuel);
        return;
    }
    // This runs for each offer of the type, so the flag keeps the thought from repeating until the
    // timer clears it.
    if (!_dontHaveFuelThought) {
        Thought(DontHaveFuelThoughtKey);
        _dontHaveFuelThought = true;
        Invoke("ClearFuelFlag", FuelThoughtInterval, [this] { ClearFuelFlag(); });
    }
    // The view is not switched to fuel here, so the check is what takes down a label left from
    // before.
    ScheduleCheck();
}

// ----- the released button ------------------------------------------------------------------------

void InteractionHandler::OnReleased(InteractionTypes type) {
    // During the tutorial only the type named by the current step passes; other taps are dropped
    // before anything is recorded.
    if (_isTutorial && type != _tutorialAllowedType) return;
    _currentInteractionType = type;
    if (!engine::EnumFromInt<InteractionTypes>(static_cast<int>(type))) return;
    // The two groups are tried before the switch and share no type, so each tap leads to one
    // action at most.
    if (IsGeneric(type)) {
        GenericInteraction();
        return;
    }
    if (IsMiniGame(type)) {
        EnterMiniGame();
        return;
    }
    switch (type) {
        case InteractionTypes::Empty:
            // A tap with nothing on offer is a plain swing of the hands.
            if (PlayerHandsView* hands = _hands.Get()) hands->OnSingleHit();
            break;
        case InteractionTypes::Take: Take(); break;
        case InteractionTypes::Hit:
            if (PlayerHandsView* hands = _hands.Get()) hands->OnChopHit();
            break;
        case InteractionTypes::Build: Build(); break;
        case InteractionTypes::Sleep: Sleep(); break;
        default: break;  // Mine, BonfireFuel (the fuel buttons act), Shop, Sit, Dog
    }
}

// Runs its checks from cheap to final, and the item leaves the world only after the inventory has
// accepted it. With no focused object the cursor text is cleared instead.
void InteractionHandler::Take() {
    Vision* vision = _vision.Get();
    engine::GameObject* focused = vision ? vision->GetCollectable() : nullptr;
    if (!focused) {
        OnStopLookAtSomething.Invoke();
        return;
    }
    auto* collectable = focused->GetComponent<Collectable>();
    if (!collectable) return;
    Vision::SetCollectableCursorText(collectable);
    if (collectable->IsCollected()) return;
    // A purchase leaves before the inventory step: nothing is added and OnCollect is not raised
    // here.
    if (collectable->IsNativeIAP()) {
        collectable->Collect();  // starts the purchase
        return;
    }
    // The dog may have claimed it after it was focused; it is the dog's then, and adding it first
    // would leave the player a copy of what the dog carries away.
    if (collectable->IsReservedByDog()) return;
    InventoryManager* inventory = _inventory.Get();
    // Adding comes before Collect(), so when the inventory refuses, the object stays where it is
    // and can be taken later.
    if (!inventory || !inventory->TryToAdd(collectable->CollectableItem, collectable->Quantity)) return;
    // Listeners are told before Collect() runs, while the object has not yet been collected.
    OnCollect.Invoke(collectable);
    collectable->Collect();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

// Clears the cursor text first, whether or not something in focus can be used.
void InteractionHandler::GenericInteraction() {
    OnStopLookAtSomething.Invoke();
    Vision* vision = _vision.Get();
    engine::GameObject* focused = vision ? vision->GetInteractable() : nullptr;
    auto* interactable = focused ? focused->GetComponent<Interactable>() : nullptr;
    if (!interactable) return;
    // A container is not sent Interact(): it is remembered as the opened one and announced through
    // the event. The offer is reset first, so listeners of OnOpenContainer find the view already
    // empty.
    if (auto* container = dynamic_cast<Container*>(interactable)) {
        _container = container;
        _currentInteractionType = InteractionTypes::Empty;
        UpdateView(InteractionTypes::Empty);
        OnOpenContainer.Invoke(container);
        return;
    }
    interactable->Interact();
}

// A tap within BuildConfirmDelay of the last offer is ignored, so the tap that brought the offer
// up does not also confirm it.
void InteractionHandler::Build() {
    if (engine::Time::time() - _lastInteractionTime <= BuildConfirmDelay) return;
    PlayerManager* player = _player.Get();
    // Asked only once the delay has passed. A refusal keeps the offer on screen, and OnBuilding is
    // not raised.
    if (!player || !player->OnApproveBuilding()) return;
    UpdateView(InteractionTypes::Empty);
    OnBuilding.Invoke();
}

// The need for sleep is judged before danger, so a rested player under attack gets the thought
// about not wanting to sleep. The bed's bonus enters the recovery time, so the same energy may be
// enough for sleep in one bed and not in another.
void InteractionHandler::Sleep() {
    Vision* vision = _vision.Get();
    engine::GameObject* focused = vision ? vision->GetInteractable() : nullptr;
    Bed* bed = focused ? focused->GetComponent<Bed>() : nullptr;
    EnergyController* energy = _energy.Get();
    if (bed && energy) {
        const float bonus = bed->GetBedSleepBonus();
        PlayerManager* player = _player.Get();
        if (energy->GetTimeToRecovery(bonus) <= MinimumSleepTime)
            Thought(DontWantToSleepThoughtKey);
        else if (player && player->IsUnderAttack())
            Thought(CantSleepUnderAttackThoughtKey);
        else
            OnEnterSleep.Invoke(bed, energy->GetTimeToRecovery(bonus));
    }
    // Reached on every path, also when there is no bed or sleep was refused.
    OnStopLookAtSomething.Invoke();
}

void InteractionHandler::EnterMiniGame() {
    Vision* vision = _vision.Get();
    engine::GameObject* focused = vision ? vision->GetMiniGame() : nullptr;
    auto* game = focused ? focused->GetComponent<MiniGame>() : nullptr;
    // The game decides for itself whether it can start, and its own key explains a refusal.
    if (game && !game->TryToEnterMiniGame()) Thought(game->ThoughtNotReady_Code());
}

void InteractionHandler::TryToCook() {
    Vision* vision = _vision.Get();
    engine::GameObject* focused = vision ? vision->GetInteractable() : nullptr;
    auto* bonfire = focused ? focused->GetComponent<Bonfire>() : nullptr;
    // A bonfire that has gone out cannot be cooked on, so neither the event nor the cursor
    // follows.
    if (!bonfire || bonfire->IsDead()) return;
    OnTryToCook.Invoke();
    GameController::EnableCursor();
}

void InteractionHandler::Thought(const std::string& key) { OnCallThought.Invoke(Localized(key)); }

// ----- the view's modes ---------------------------------------------------------------------------

void InteractionHandler::ShowDogCommandButtons(DogActor* dogActor) {
    InteractionView* view = _interactionView.Get();
    if (!view || !dogActor) return;
    // Sets the type without going through SetInteractionType, which would raise the stop-looking
    // event and switch the view to Empty.
    _currentInteractionType = InteractionTypes::Empty;
    // Renewing the time keeps a check still pending from an earlier label from wiping the dog
    // buttons as soon as they appear.
    _lastInteractionTime = engine::Time::time();
    view->ShowDogCommandButtons(dogActor);
}

void InteractionHandler::HideDogCommandButtons() {
    if (InteractionView* view = _interactionView.Get()) view->HideDogCommandButtons();
}

void InteractionHandler::SetPriceView(const std::string& price) {
    if (InteractionView* view = _interactionView.Get()) view->SetPriceView(price);
}

void InteractionHandler::SetAdView(const std::string& postfix) {
    if (InteractionView* view = _interactionView.Get()) view->SetAdView(true, postfix);
}

// A building offered before the pause would otherwise be confirmed by the next tap after it.
void InteractionHandler::Pause() {
    // Only a building offer is withdrawn; other offers survive the pause. Opening the inventory or
    // the shop comes through here as well.
    if (_currentInteractionType != InteractionTypes::Build) return;
    _currentInteractionType = InteractionTypes::Empty;
    UpdateView(InteractionTypes::Empty);
}

// ----- events -------------------------------------------------------------------------------------

void InteractionHandler::OnDestroyContainer(Container* container) {
    // The null test matters: with no container opened the reference is null too, and a null
    // argument would match it and clear an unrelated offer.
    if (container && container == _container.Get()) SetInteractionType(InteractionTypes::Empty);
}

// Stored at each step but consulted only while the tutorial runs.
void InteractionHandler::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    _tutorialAllowedType = setting.InteractionType;
}

// Collects the references again on each load. If there is no player, _player becomes null while
// the others keep what they held.
void InteractionHandler::OnLoadSave(SaveData&) {
    PlayerManager* player = PlayerManager::Instance();
    _player = player;
    if (player) {
        _breakHandler = player->BreakHandler();
        _vision = player->Vision();
        _hands = player->Hands();
        _inventory = player->Inventory();
        _energy = player->Energy();
    }
    // The search includes inactive views, as the view may be hidden at load time. When none is
    // found, a view given through SetView stays in use.
    if (auto views = engine::FindObjectsOfType<InteractionView>(true); !views.empty()) _interactionView = views.front();
}

void InteractionHandler::OnEnable() { Bind(true); }
void InteractionHandler::OnDisable() { Bind(false); }

// The same list subscribes and unsubscribes, so a handler added here is also removed on disable.
void InteractionHandler::Bind(bool on) {
    BindEvent(on, InteractionView::OnInteractionButtonReleased, this, ENGINE_METHOD(InteractionHandler::OnReleased));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(InteractionHandler::Pause));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(InteractionHandler::Pause));
    BindEvent(on, GameUI::OnCookClick, this, ENGINE_METHOD(InteractionHandler::TryToCook));
    BindEvent(on, Container::OnDestroyContainer, this, ENGINE_METHOD(InteractionHandler::OnDestroyContainer));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(InteractionHandler::OnStartTutorial));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(InteractionHandler::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(InteractionHandler::OnFinishTutorial));
    BindEvent(on, BuildingHandler::OnEnterBuildingMode, this, ENGINE_METHOD(InteractionHandler::OnEnterBuildingMode));
    BindEvent(on, BuildingHandler::OnExitBuildingMode, this, ENGINE_METHOD(InteractionHandler::OnExitBuildingMode));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(InteractionHandler::OnLoadSave));
}

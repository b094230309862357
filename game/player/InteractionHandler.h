#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/CursorIconTypes.h"
#include "game/shell/IPausable.h"
#include "game/shell/InteractionTypes.h"

class Bed;
class BreakHandler;
class Collectable;
class Container;
class DogActor;
class EnergyController;
class InteractionView;
class InventoryManager;
class PlayerHandsView;
class PlayerManager;
class SaveData;
class Vision;
struct TutorialStateSetting;

// The player's context action. Vision tells it, ray tick by ray tick, what the focused object
// offers; it turns that into the cursor text and the interaction button's label, and when the
// button is released it acts on what vision last focused: a swing, a pick-up, a container, a
// sleep, a mini game, a building, or the object's own Interact. It also carries the thought
// channel of world objects that have no thought event of their own.
class InteractionHandler : public engine::Behaviour, public IPausable {
public:
    // A label that vision stopped refreshing goes back to empty this long after it was set.
    static constexpr float LostInteractionCheckTime = 0.6f;
    // The check clears a label older than this (a little less than the check's own delay).
    static constexpr float LostInteractionAge = 0.51f;
    // Minutes of recovery below which the player does not want to sleep.
    static constexpr int MinimumSleepTime = 10;
    // A building released sooner than this after it was offered is ignored (a tap meant for
    // something else).
    static constexpr float BuildConfirmDelay = 0.3f;
    // Seconds between two no-fuel thoughts.
    static constexpr float FuelThoughtInterval = 30.0f;
    static constexpr const char* DontHaveFuelThoughtKey = "Thought_DontHaveFuel";
    static constexpr const char* DontWantToSleepThoughtKey = "Thought_DontWantToSleep";
    static constexpr const char* CantSleepUnderAttackThoughtKey = "Thought_CantSleepUnderAttack";

    static inline engine::Event<CursorIconTypes, const std::string&> OnStartLookAtSomething;
    static inline engine::Event<> OnStopLookAtSomething;
    // The button put a collectable into the inventory (before the collectable's Collect).
    static inline engine::Event<Collectable*> OnCollect;
    static inline engine::Event<Container*> OnOpenContainer;
    static inline engine::Event<Bed*, int> OnEnterSleep;
    static inline engine::Event<> OnBuilding;
    static inline engine::Event<> OnTryToCook;
    static inline engine::Event<const std::string&> OnCallThought;

    // A thought of a world object, already localised.
    static void CallThought(const std::string& thought) { OnCallThought.Invoke(thought); }

    void SetInteractionType(InteractionTypes type);
    void OnReleased(InteractionTypes type);
    void ShowDogCommandButtons(DogActor* dogActor);
    void HideDogCommandButtons();
    void SetPriceView(const std::string& price);
    void SetAdView(const std::string& postfix);
    void TryToCook();
    void CheckLostInteraction();
    void ClearFuelFlag() { _dontHaveFuelThought = false; }

    void Pause() override;
    void Resume() override {}

    InteractionTypes CurrentInteractionType() const { return _currentInteractionType; }
    bool IsTutorial() const { return _isTutorial; }
    Container* OpenedContainer() const;
    InteractionView* View() const;
    // The view is found in the scene at each load; tests may give one.
    void SetView(InteractionView* view);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnLoadSave(SaveData& data);
    void UpdateView(InteractionTypes type);
    void ScheduleCheck();
    void RaiseCursorText(const std::string& text);
    void RaiseCursorKey(const char* key);
    void FuelCheck();
    void Take();
    void GenericInteraction();
    void Build();
    void Sleep();
    void EnterMiniGame();
    void Thought(const std::string& key);
    void OnDestroyContainer(Container* container);
    void OnStartTutorial() { _isTutorial = true; }
    void OnUpdateTutorialState(const TutorialStateSetting& setting);
    void OnFinishTutorial() { _isTutorial = false; }
    void OnEnterBuildingMode() { SetInteractionType(InteractionTypes::Build); }
    void OnExitBuildingMode() { SetInteractionType(InteractionTypes::Empty); }

    engine::Ref<PlayerManager> _player;
    engine::Ref<InteractionView> _interactionView;
    engine::Ref<BreakHandler> _breakHandler;
    engine::Ref<Vision> _vision;
    engine::Ref<Container> _container;
    engine::Ref<PlayerHandsView> _hands;
    engine::Ref<InventoryManager> _inventory;
    engine::Ref<EnergyController> _energy;
    InteractionTypes _currentInteractionType = InteractionTypes::Empty;
    InteractionTypes _tutorialAllowedType = InteractionTypes::Empty;
    float _lastInteractionTime = 0.0f;
    bool _dontHaveFuelThought = false;
    bool _isTutorial = false;
};

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/progression/PlayerActionsTypes.h"
#include "game/progression/TutorialStates.h"
#include "game/shell/InteractionTypes.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine
class Item;
class AIController;

// Where the dark frame leaves its square hole: the point also stands for the finger when it does
// not move. The panels are see-through enough to keep the scene readable behind them.
struct TouchWindowSettings {
    engine::Ref<engine::Transform> TutorialWindowPoint;
    int TutorialWindowWidth = 0;
    float WindowAlpha = 0.8f;
};

struct FingerSettings {
    bool IsFingerMoving = false;
    // Press and pause at both ends, as a drag is taught.
    bool HasDelayOnEdges = false;
    bool DissapearOnGoingBack = false;
    // From the inventory slot showing ItemToFindInInventory to the character's drop zone.
    bool IsGetPointFromInventory = false;
    engine::Ref<engine::Transform> TutorialFingerStartMovingPoint;
    engine::Ref<engine::Transform> TutorialFingerFinishMovingPoint;
    const Item* ItemToFindInInventory = nullptr;
    // An extra finger shown for the step and hidden when it completes.
    engine::Ref<engine::GameObject> TutorialFinger;
};

struct TextSettings {
    engine::Ref<engine::Transform> TutorialTextPoint;
};

struct UISettings {
    bool _isInventoryButtonEnabled = false;
    bool _isHotbarEnabled = false;
    bool _isInteractionButtonEnabled = false;
    bool _isHealthbarEnabled = false;
};

struct BlockSettings {
    bool Movement = false;
    bool Rotation = false;
    NeedState Needs = NeedState::None;
};

struct InventorySettings {
    // Whether the inventory screen offers its close button.
    bool CloseInventory = false;
    // The only item that can be dragged; none means any.
    const Item* TutorialItemToInteract = nullptr;
};

struct CollectableSettings {
    // Each entry is one pick-up still to make; an item listed twice needs two.
    std::vector<const Item*> CollectableItems;
};

struct ShotSettings {
    bool CanEnterAim = false;
    bool CanExitAim = false;
    bool CanShoot = false;
    // The animal the script kills after a Shot step.
    engine::Ref<AIController> Target;
};

// The two text keys of a lesson card. A step's own card reads its keys from the state's name;
// the record's presence is what lets the card open at all.
struct LessonData {
    std::string Header;
    std::string Description;
};

// One tutorial step: which step it is, what completes it, how it is presented and which parts
// of the game are open while it is in force. The switches are applied by the listeners of
// TutorialUI::OnUpdateTutorialState.
struct TutorialStateSetting {
    TutorialStates State = TutorialStates::Info_GreetingsAndTemperature;
    ShowStateType ShowType = ShowStateType::None;
    PlayerActionsTypes WaitingAction = PlayerActionsTypes::OnLessonClick;
    bool HasPointer = false;
    engine::Ref<engine::Transform> Pointer;
    bool HasLesson = false;
    bool NextLessonByTrigger = false;
    float DelayBeforeNextLesson = 0.0f;
    // The player's health drops by 33 when the step is shown (the step that teaches the aid kit).
    bool IsHealthDecrease = false;
    bool IsNeedToLookAtSomething = false;
    engine::Ref<engine::Transform> LookPoint;
    engine::Ref<engine::Collider> EnabledColliderOnFinish;
    engine::Ref<engine::Collider> DisabledCollider;
    // The one interaction the button performs during the step.
    InteractionTypes InteractionType = InteractionTypes::Empty;
    TouchWindowSettings Touch;
    std::optional<LessonData> Info;
    FingerSettings Finger;
    TextSettings Text;
    UISettings UI;
    BlockSettings Block;
    InventorySettings Inventory;
    CollectableSettings Collectables;
    ShotSettings Shot;
};

#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/VirtualCamera.h"
#include "engine/storage/EnumTraits.h"

class Item;
class MiniGameUI;
class Quest;

enum class MiniGameTypes {
    Battery = 0,
    Cabel = 1,
    Lockpick = 2,
    Safe = 3,
    Fishing = 4,
};
ENGINE_ENUM_NAMES(MiniGameTypes, Battery, Cabel, Lockpick, Safe, Fishing)

// What the player must carry to enter a game; nothing is taken on entry.
struct MiniGameItemNeeds {
    // The safe takes its needed item when it is solved.
    bool IsDeleteItemsOnFinish = false;
    std::vector<const Item*> Items;
    // How many of the item of the same index must be held.
    std::vector<int> Counts;
};

// The game hours (both ends included) in which a game may be entered. There is no wrap past
// midnight: a window that starts after it ends never opens.
struct MiniGameTimeNeed {
    int StartHour = 0;
    int EndHour = 23;
};

// What the story asks of a mini game, in the order the quest system knows them.
class IMiniGame {
public:
    virtual ~IMiniGame() = default;
    virtual void EnableMiniGame() = 0;
    virtual bool TryToEnterMiniGame() = 0;
    virtual void FinishMiniGame() = 0;
    virtual void OnNewQuest(const Quest* quest, int questNumber) = 0;
    virtual void LoadOpenState() = 0;
};

// A close-up puzzle on a scene object (battery box, cable board, padlock, safe, ice hole) that the
// interaction button enters. The base owns what every game shares: whether it may be entered
// (solved already, items held, hour of the day), the switch to the close-up camera and back,
// pausing the world, the overlay's life, the two announcements, and being enabled or marked solved
// by the story. Nothing of it is saved: after every load the story marks the games of its passed
// quests solved again and enables the current one.
class MiniGame : public engine::Behaviour, public IMiniGame {
public:
    static constexpr const char* DefaultAppearState = "Appear";

    // Plain multicast events: listeners add and remove themselves.
    static inline engine::Event<MiniGameTypes> OnStartMiniGame;
    static inline engine::Event<MiniGameTypes> OnFinishMiniGame;

    // The game's scene parts. The camera is switched off here; it is on only while the game is open.
    struct Parts {
        engine::VirtualCamera* camera = nullptr;
        engine::Animator* closeUpLightAnimator = nullptr;
        engine::Collider* interactionCollider = nullptr;
        // The prefab of the overlay; it carries a MiniGameUI.
        std::string miniGameUITemplate;
    };

    enum class State { Waiting, Ready, Open, Solved };

    MiniGameTypes Type() const { return _type; }
    // The localisation key of the thought shown when the game refuses the player.
    const std::string& NotReadyCode() const { return _thoughtNotReadyCode; }
    const std::string& ThoughtNotReady_Code() const { return _thoughtNotReadyCode; }
    State CurrentState() const;
    bool IsFinished() const { return _isFinished; }
    engine::GameObject* UIObject() const { return _ui.Get(); }
    MiniGameUI* UI() const;
    engine::VirtualCamera* Camera() const { return _camera.Get(); }
    engine::Collider* InteractionCollider() const { return _interactionCollider.Get(); }

    void SetType(MiniGameTypes type) { _type = type; }
    void SetThoughtNotReadyCode(std::string key) { _thoughtNotReadyCode = std::move(key); }
    void SetParts(const Parts& parts);
    // A need with fewer counts than items reads 1 for each missing count; that is logged.
    void SetItemsToCheck(bool use, MiniGameItemNeeds needs);
    // Hours outside 0..23 are logged and kept as given.
    void SetTimeNeed(bool use, MiniGameTimeNeed need);
    const MiniGameItemNeeds& ItemsToCheck() const { return _itemsToCheck; }

    // --- virtual operations, in the order the games override them ---
    // Runs once before the first frame.
    virtual void StartHook() {}
    bool TryToEnterMiniGame() override;
    virtual bool InventoryCheck();
    virtual bool TimeCheck();
    // Returns the game's pieces to their start.
    virtual void ClearMiniGameProgress() {}
    // Leaves the close-up and resumes the world; the interaction collider stays as it is.
    virtual void CloseMiniGameSession();
    // Marks the game solved and closes it.
    void FinishMiniGame() override;
    void OnNewQuest(const Quest*, int) override {}
    // Solved without being played: the story is past its quest.
    void LoadOpenState() override;
    // Focusable from now on: the story's quest for it started.
    void EnableMiniGame() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    MiniGameTypes _type = MiniGameTypes::Battery;
    engine::Ref<engine::VirtualCamera> _camera;
    engine::Ref<engine::Animator> _closeUpLightAnimator;
    engine::Ref<engine::Collider> _interactionCollider;
    std::string _miniGameUITemplate;
    std::string _thoughtNotReadyCode;
    bool _useInventoryCheck = false;
    MiniGameItemNeeds _itemsToCheck;
    bool _useTimeCheck = false;
    MiniGameTimeNeed _timeNeed;
    engine::Ref<engine::GameObject> _ui;
    std::string AppearState = DefaultAppearState;
    bool _isActive = false;
    // Whether the game stops the world while it is open. Fishing does not: its closing must not
    // resume components it never paused.
    bool _pausesWorld = true;

    void SetInteractionColliderEnabled(bool on);
    // The entry's switches: cursor, pause (when the game pauses), close-up camera and light, the
    // collider off and the overlay made. The announcement is the caller's.
    void OpenCloseUp();

private:
    void SetAppear(bool on);
    bool _isFinished = false;
    bool _isOpen = false;
};

#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/progression/TutorialStateSetting.h"
#include "game/shell/difficulty/Difficulties.h"
#include "game/shell/scenes/SceneNames.h"

namespace engine {
class CanvasGroup;
class Collider;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class Bed;
class Container;
class Hittable;
class LessonWindow;
class SaveData;
class TutorialTaskPanel;
class TutorialTouchWindow;

// The step tutorial of one tutorial scene. It shows one step of the scene's list at a time,
// waits for the one action that completes it (reported by the game's own events, all ending in
// CheckEvent), and moves on. At the end of the list it either moves the player to the next
// tutorial scene or, in the last one, completes the tutorial, opens the world and asks for the
// difficulty. Only the scene number and the completion are saved, never the step.
class TutorialUI : public engine::Behaviour {
public:
    static constexpr const char* LocalizePrefix = "Tutorial_";
    static constexpr const char* LocalizeLessonPostfix = "_Lesson";
    static constexpr const char* LocalizeTutorialTextPostfix = "_TutorialText";
    static constexpr float FingerMoveTime = 0.8f;
    // The three tutorial scenes; a skipped or finished tutorial counts them all as done.
    static constexpr int TutorialSceneCount = 3;
    static constexpr float StartDelay = 0.1f;
    static constexpr float ScriptedKillDelay = 0.4f;
    static constexpr float ScriptedKillDamage = 1000.0f;
    // The hint's box around its words: room on each side, and the smallest and largest box.
    static constexpr engine::Vector2 HintPadding{22.0f, 10.0f};
    static constexpr float HintMinWidth = 140.0f;
    static constexpr float HintMaxWidth = 460.0f;
    static constexpr float HintMinHeight = 50.0f;

    static inline engine::Event<> OnStartTutorial;
    static inline engine::Event<const TutorialStateSetting&> OnUpdateTutorialState;
    static inline engine::Event<engine::Transform*> OnSetPointer;
    static inline engine::Event<> OnClearPointer;
    static inline engine::Event<TutorialStates> OnFinishTutorialAction;
    static inline engine::Event<> OnCompleteTutorialOnScene;
    static inline engine::Event<> OnFinishTutorial;
    // Declared for the quests, exits and offers; the live sources are PlaymodeWindow::OnSetMode and
    // DifficultyWindow::OnSetDifficulty.
    static inline engine::Event<Playmodes> OnSetPlaymode;
    static inline engine::Event<> OnSetDifficulty;

    // The on-screen guides, built by the prefab.
    struct Parts {
        TutorialTouchWindow* touchWindow = nullptr;
        LessonWindow* lessonWindow = nullptr;
        TutorialTaskPanel* taskPanel = nullptr;
        engine::Transform* finger = nullptr;
        engine::CanvasGroup* fingerCanvasGroup = nullptr;
        // Its enabled flag plays the finger's tap.
        engine::Behaviour* fingerAnimator = nullptr;
        engine::Transform* tutorialTextTransform = nullptr;
        engine::Text* tutorialText = nullptr;
        engine::GameObject* skipButton = nullptr;
    };
    void SetParts(const Parts& parts);

    // The scene's own set-up.
    struct SceneSetup {
        // The scene's name, for the logs.
        std::string scene;
        bool loadNextLocationOnFinish = false;
        SceneNames nextLocation = SceneNames::SCENE_02;
        const Item* woodItem = nullptr;
        engine::GameObject* collidersCageObject = nullptr;
        std::vector<engine::GameObject*> tutorialObjects;
        std::vector<engine::GameObject*> transitionObjects;
        // Prefab name of the difficulty window.
        std::string difficultyWindow;
        engine::GameObject* arrowInRabbit = nullptr;
    };
    void SetSceneSetup(const SceneSetup& setup);
    void SetStates(std::vector<TutorialStateSetting> states) { _tutorialStates = std::move(states); }
    std::vector<TutorialStateSetting>& States() { return _tutorialStates; }

    // Reports an action: the one place where a step completes.
    void CheckEvent(PlayerActionsTypes action);
    // Presents the step in force.
    void ShowTutorialState();
    void OnInfoPanelOKPressed();
    // Stops the flow: no further step completes in this scene.
    void OnSkipTutorial();
    // The skip control: asks first, then stops the flow, completes the tutorial and offers the
    // play mode.
    void OnSkipTutorialButtonClicked();
    void SkipTutorial();

    // The step's text keys.
    std::string LessonKey(TutorialStates state) const;
    static std::string TutorialTextKey(TutorialStates state);

    bool IsActive() const { return _isActive; }
    int CurrentStep() const { return _currentTutorialStep; }
    const TutorialStateSetting* CurrentState() const;

    // The difficulty question at the end of the tutorial: story mode stored and saved, then the
    // difficulty window from its template; nothing once a difficulty was chosen.
    static void ChooseDifficulty(const std::string& difficultyWindowTemplate);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnLoadSave(SaveData& data);
    void OnFinishCutscene();
    void LaunchTutorialFlow(bool completed);
    void CheckToStartTutorial();
    void StartTutorial();
    void OnLessonOKClicked(PlayerActionsTypes action);
    void SubscribeLesson();
    void UnsubscribeLesson();
    void FinishList();
    void CompleteTutorial();
    void CloseTutorialWorld();
    void ScriptedKill(engine::Ref<AIController> target);
    void RemoveWood();

    // Guides.
    void ShowFingerStep(const TutorialStateSetting& step);
    void HideFingerStep();
    static void FitHint(engine::RectTransform& box, engine::Text& label);
    void NextFingerLeg();
    void StopFingerRoutines();

    // Sources.
    void OnAction(PlayerActionsTypes action) { CheckEvent(action); }
    void OnStaticCollisionEnter(engine::Collider& collider);
    void OnCollectItem(const Item* item, int count);
    void OnOpenContainer(Container*) { CheckEvent(PlayerActionsTypes::OpenContainer); }
    void OnEnterSleep(Bed*, int) { CheckEvent(PlayerActionsTypes::EnterSleepMode); }
    void OnStartSleep(Bed*, int);
    // Any felled tree counts, the marked one included: the step only asks that one falls.
    void OnBreakTree() { CheckEvent(PlayerActionsTypes::ChopTree); }
    // Any fuel on any fire: the lesson is the fuel buttons, whichever fire they feed.
    void OnAddFuel() { CheckEvent(PlayerActionsTypes::AddFuel); }
    void OnSkipApproved();
    void OnSkipCancelled();

    // Parts.
    engine::Ref<TutorialTouchWindow> _touchWindow;
    engine::Ref<LessonWindow> _lessonWindow;
    engine::Ref<TutorialTaskPanel> _taskPanel;
    engine::Ref<engine::Transform> _finger;
    engine::Ref<engine::CanvasGroup> _fingerCanvasGroup;
    engine::Ref<engine::Behaviour> _fingerAnimator;
    engine::Ref<engine::Transform> _tutorialTextTransform;
    engine::Ref<engine::Text> _tutorialText;
    engine::Ref<engine::GameObject> _skipButton;

    // Scene set-up.
    std::string _scene;
    bool _loadNextLocationOnFinish = false;
    SceneNames _nextLocation = SceneNames::SCENE_02;
    const Item* _woodItem = nullptr;
    engine::Ref<engine::GameObject> _collidersCageObject;
    std::vector<engine::Ref<engine::GameObject>> _tutorialObjects;
    std::vector<engine::Ref<engine::GameObject>> _transitionObjects;
    std::string _difficultyWindow;
    engine::Ref<engine::GameObject> _arrowInRabbit;
    std::vector<TutorialStateSetting> _tutorialStates;

    // Run time.
    TutorialStateSetting* _currentState = nullptr;
    int _currentTutorialStep = 0;
    bool _isActive = false;
    bool _isLaunched = false;
    bool _isLessonSubscribed = false;
    bool _isSkipAsked = false;
    // Finger motion.
    bool _isFingerMoving = false;
    bool _isFingerGoingToEnd = true;
    bool _isFingerFromInventory = false;
    engine::Vector3 _fingerStart;
    engine::Vector3 _fingerEnd;
    engine::RoutineHandle _fingerMove;
    engine::RoutineHandle _fingerFade;
    engine::RoutineHandle _fingerNextLeg;
};

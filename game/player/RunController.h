#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/ActivityTypes.h"
#include "game/player/StaminaCalculations.h"
#include "game/shell/IPausable.h"

class MobileController;
class SaveData;
enum class MiniGameTypes;

namespace engine {
class GameObject;
class Image;
}

// Sprinting and stamina: the run button (shown only while a sprint is possible), the stamina bar
// and the bar of what need effects and overload take away, and what the player is doing for the
// rest of the game (idle, crawling, walking, running). Inactive, with no per-frame step, until a
// save has been loaded.
class RunController : public engine::Behaviour, public IPausable {
public:
    static inline engine::Event<ActivityTypes> OnMovementTypeChanged;

    const StaminaCalculations& Stamina() const { return _stamina; }
    bool IsRun() const { return _isRun; }
    bool IsActive() const { return _isActive; }

    void SprintButtonPressed();
    void Pause() override;
    void Resume() override;
    void HideRunButton();
    void TryToShowRunButton();
    void DisableRun();
    bool CanBeShow() const;

    // Settings of the player: seconds of sprinting a jump costs, the base maximum, the seconds a
    // full base bar lasts while sprinting and the seconds of a refill from 0.
    void SetTuning(float decreaseOnJump, float maxStamina, float lossTime, float regenerationTime);
    void SetViews(engine::GameObject* runButton, engine::Image* runFiller, engine::Image* energyFiller);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    void ChangeRunState();
    void ProccessSprint();
    void UpdateFiller();
    bool IsCharacterMoving() const;
    void RaiseWalkOrCrawl();

    void OnLoadSave(SaveData& data);
    void OnOpenScreen();
    void OnCloseScreen();
    void OnMiniGameStarted(MiniGameTypes);
    void OnMiniGameFinished(MiniGameTypes);
    void OnStartSkipping();
    void OnFinishSkipping();
    void OnEnterConstructionMode();
    void OnExitConstructionMode();
    void OnSit(float);
    void OnStand(float);
    void OnStartAim();
    void OnFinishAim();
    void OnTutorialOrCutsceneStarted();
    void OnFinishTutorial();
    void SetStaminaBarShown(bool shown);
    void OnJump(float);
    void OnChangeWeight(float load);
    void OnChangeStaminaCoefficient(float delta);
    void OnChangeStaminaStatus(bool enabled);

    engine::Ref<engine::GameObject> _runButton;
    engine::Ref<engine::Image> _runFiller;
    engine::Ref<engine::Image> _energyFiller;
    float _decreaseOnJump = 1.0f;
    float _maxStamina = 100.0f;
    float _lossTime = 10.0f;
    float _regenerationTime = 20.0f;
    StaminaCalculations _stamina;
    engine::Ref<MobileController> _mobileController;
    int _clickToken = 0;
    bool _isRun = false;
    bool _isWalking = false;
    bool _isActive = false;
    bool _tutorialBlockRun = false;
    bool _constructionBlockRun = false;
    bool _isCrawling = false;
    bool _isAiming = false;
    bool _isInventoryOpen = false;
};

/*
 * Declares the scene side, the screen side and the controlling phase of the reel. The phase
 * receives a presenter pointer in its Parts but no pointer to the bar: it declares static events
 * for visibility, tension, progress and the two risks, and the bar has a Handle method with the
 * same argument for each. In the other direction the bar declares static hold events, and the
 * phase has methods of the same names. Because these events are static they belong to no single
 * instance, so a subscription has to be removed when its listener goes away.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "game/inventory/FishCollectable.h"
#include "game/minigames/FishingState.h"
#include "game/minigames/FishingTackle.h"
#include "game/minigames/FishingTension.h"

// The reel: the hooked fish jerks the rod and float for a moment, then the player holds and
// releases the tension bar until the fish is out, the line breaks or the fish gets away.

// Moves the rod, the float and the hooked fish with the reel's progress and tension. Heights are
// read from six points as their height above this component's object.
class FishingTensionWorldPresenter : public engine::Behaviour {
public:
    static constexpr float DefaultManualRodYOffset = 0.03f;
    // Both intro offsets are negative, so adding one to a height lowers it; the float's dip is the
    // deeper, 0.12 against 0.08 for the rod.
    static constexpr float DefaultIntroRodDipOffset = -0.08f;
    static constexpr float DefaultIntroFloatDipOffset = -0.12f;

    // Carries plain pointers into SetPoints; the class itself keeps Ref members. A point the
    // caller leaves out stays null.
    struct Points {
        engine::Transform* caughtFishAnchor = nullptr;
        engine::Transform* rodStart = nullptr;
        engine::Transform* rodEnd = nullptr;
        engine::Transform* floatStart = nullptr;
        engine::Transform* floatEnd = nullptr;
        engine::Transform* fishStart = nullptr;
        engine::Transform* fishEnd = nullptr;
    };
    void SetPoints(const Points& points);
    void SetFishLocalEulerAngles(engine::Vector3 euler) { _fishLocalEulerAngles = euler; }
    void SetOffsets(float manualRodY, float introRodDip, float introFloatDip);
    // Can return null, as can AttachedFish, so test the result before use.
    engine::Transform* CaughtFishAnchor() const { return _caughtFishAnchor.Get(); }
    FishCollectable* AttachedFish() const { return _attachedFish.Get(); }
    // Asks the Ref on each call instead of keeping a separate flag, so the answer cannot drift
    // from what AttachedFish returns.
    bool HasAttachedFish() const { return _attachedFish.Get() != nullptr; }

    void EnterState(FishingRodController* rod, FishingFloatController* floaty);
    void SetStateInstant(float progress01, float tension01);
    void UpdatePresentation(float progress01, float tension01);
    void UpdateHookIntroPresentation(float progress01, float tension01, float rodDip01, float floatDip01, float splash01);
    void AttachCaughtFish(FishCollectable* fish);
    void AlignFishByLineAnchor(FishCollectable* fish, engine::Vector3 desiredAnchorLocalPosition);
    FishCollectable* DetachCaughtFish();
    void DestroyAttachedFish();
    void ResetPresentation();
    float CalculateRodY(float progress01, float tension01) const;
    // Takes progress alone, while the rod's height also depends on a tension argument.
    float CalculateFloatY(float progress01) const;
    void UpdateCaughtFishPresentation(float progress01);

private:
    float Height(const engine::Ref<engine::Transform>& point) const;

    engine::Ref<engine::Transform> _caughtFishAnchor;
    engine::Ref<engine::Transform> _rodStartPoint, _rodEndPoint;
    // This offset and the two intro offsets start at their defaults, so calling SetOffsets is
    // optional.
    float _manualRodYOffset = DefaultManualRodYOffset;
    float _introRodDipOffset = DefaultIntroRodDipOffset;
    engine::Ref<engine::Transform> _floatStartPoint, _floatEndPoint;
    float _introFloatDipOffset = DefaultIntroFloatDipOffset;
    engine::Ref<engine::Transform> _fishStartPoint, _fishEndPoint;
    // Zero angles mean no extra turn until SetFishLocalEulerAngles is called.
    engine::Vector3 _fishLocalEulerAngles{};
    engine::Ref<FishCollectable> _attachedFish;
    engine::Ref<FishingRodController> _rodController;
    engine::Ref<FishingFloatController> _floatController;
    float _fishFixedX = 0.0f, _fishFixedZ = 0.0f;
};

// The tension bar on the fishing screen: a hold area, the marker, the progress fill and the two
// risk gauges, which show (and catch touches) only while their risk is above 0.
class FishingTensionUI : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
public:
    static constexpr float DefaultHeightRange = 200.0f;
    // Neither hold event carries an argument, so a listener learns that a hold began or ended but
    // not on which bar.
    static inline engine::Event<> OnTensionHoldStarted;
    static inline engine::Event<> OnTensionHoldEnded;

    struct Parts {
        engine::GameObject* root = nullptr;
        engine::Transform* tensionSlider = nullptr;
        engine::Image* progressFill = nullptr;
        engine::Image* lineBreakRiskFill = nullptr;
        engine::CanvasGroup* lineBreakRiskGroup = nullptr;
        engine::Image* fishEscapeRiskFill = nullptr;
        engine::CanvasGroup* fishEscapeRiskGroup = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetHeightRange(float range) { _heightRange = range; }
    bool IsHolding() const { return _isHolding; }
    bool IsVisible() const;
    engine::Transform* Marker() const { return _tensionSlider.Get(); }
    engine::Image* ProgressFill() const { return _progressFill.Get(); }
    engine::CanvasGroup* LineBreakRiskGroup() const { return _lineBreakRiskCanvasGroup.Get(); }
    engine::CanvasGroup* FishEscapeRiskGroup() const { return _fishEscapeRiskCanvasGroup.Get(); }

    void Press();
    void Release();
    // The event data is ignored in all three handlers: whichever pointer goes down presses, and
    // whichever goes up or leaves releases.
    void OnPointerDown(engine::PointerEventData&) override { Press(); }
    void OnPointerUp(engine::PointerEventData&) override { Release(); }
    // Sliding off the area ends the hold just as lifting does. One touch can therefore lead to two
    // Release calls, and a pointer that merely passes over can cause one without a Press, so
    // Release must cope with not holding.
    void OnPointerExit(engine::PointerEventData&) override { Release(); }

    void HandleSetVisible(bool visible);
    void HandleUpdateTension(float value);
    void HandleUpdateProgress(float value);
    void HandleUpdateLineBreakRisk(float value);
    void HandleUpdateFishEscapeRisk(float value);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void EndHold();

    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Transform> _tensionSlider;
    float _heightRange = DefaultHeightRange;
    engine::Ref<engine::Image> _progressFill;
    engine::Ref<engine::Image> _lineBreakRiskFill;
    engine::Ref<engine::CanvasGroup> _lineBreakRiskCanvasGroup;
    engine::Ref<engine::Image> _fishEscapeRiskFill;
    engine::Ref<engine::CanvasGroup> _fishEscapeRiskCanvasGroup;
    bool _isHolding = false;
};

// The reel as a phase of the visit.
class FishingTensionState : public IFishingState {
public:
    static constexpr const char* BreakLineThoughtKey = "Thought_FishBreakLine";
    static constexpr const char* EscapeThoughtKey = "Thought_FishEscape";

    // Static inline gives the whole program one object per event with no definition elsewhere. A
    // listener added during one attempt still hears the next attempt unless it is removed.
    static inline engine::Event<bool> OnSetUIVisible;
    static inline engine::Event<float> OnUpdateUITension;
    static inline engine::Event<float> OnUpdateUIProgress;
    static inline engine::Event<float> OnUpdateUILineBreakRisk;
    static inline engine::Event<float> OnUpdateUIFishEscapeRisk;
    static inline engine::Event<> OnEnterTensionState;
    static inline engine::Event<> OnExitTensionState;
    static inline engine::Event<> OnHookIntroStarted;
    static inline engine::Event<> OnHookIntroFinished;
    static inline engine::Event<> OnTensionGameplayStarted;
    static inline engine::Event<> OnTensionGameplayStopped;
    static inline engine::Event<bool> OnTensionHoldStateChanged;
    static inline engine::Event<float> OnTensionProgressChanged;
    static inline engine::Event<FishingHintStage, bool> OnHintStageStarted;
    static inline engine::Event<FishingHintStage> OnHintStageFinished;
    static inline engine::Event<std::string> OnCallThought;

    // Gathers what the constructor needs. The pointers default to null, the multiplier to 1, which
    // changes nothing, and the callbacks to empty; calling an empty std::function throws, so each
    // needs a test before it is called.
    struct Parts {
        engine::Behaviour* runner = nullptr;
        FishingRodController* rod = nullptr;
        FishingFloatController* fishingFloat = nullptr;
        FishingLineRenderer* line = nullptr;
        FishingTensionController* controller = nullptr;
        FishingTensionWorldPresenter* presenter = nullptr;
        FishingTensionConfigPtr config;
        std::shared_ptr<FishingCatchContext> context;
        float rodControlMultiplier = 1.0f;
        std::function<void()> onSuccess, onFail;
        bool isFirstCaughtFish = false;
    };
    explicit FishingTensionState(Parts parts);
    ~FishingTensionState() override;

    // Constant for the whole phase, so the player is held during the jerk of the intro as much as
    // during play.
    bool CanExitEarly() const override { return false; }
    void Enter() override;
    // The interface promises that a second call does no harm, so anything undone here must
    // tolerate being already undone.
    void Exit() override;
    void Tick() override;

    void StartGameplay();
    engine::Routine HookIntroRoutine();
    void EnsureFishSpawnedForTension();
    // Static, so it works on the fish passed in and has no access to the fields of a particular
    // state.
    static void SetFishAttachedState(FishCollectable* fish, bool isAttached);
    void OnTensionHoldStarted();
    void OnTensionHoldEnded();

    bool IsEntered() const { return _isEntered; }
    // Separate from IsEntered because the phase can be entered while the intro still runs and play
    // has not begun.
    bool IsGameplayActive() const { return _isGameplayActive; }
    // Answered by the routine's handle, so there is no second flag to keep in step with it.
    bool IsIntroRunning() const { return _introRoutine.IsRunning(); }

private:
    // The event's types and the passed values are deduced as separate packs, so a value may be of
    // a type that merely converts. Passing EscapeThoughtKey to OnCallThought deduces const char*
    // for the value and std::string for the event; one shared pack would fail to compile. With no
    // listeners, nothing is invoked.
    template <class... A, class... V>
    static void Raise(engine::Event<A...>& event, V... values) {
        if (event.HasListeners()) event.Invoke(values...);
    }
    void Bind(bool on);

    engine::Ref<engine::Behaviour> _runner;
    engine::Ref<FishingRodController> _rod;
    engine::Ref<FishingFloatController> _float;
    engine::Ref<FishingLineRenderer> _lineRenderer;
    engine::Ref<FishingTensionController> _tensionController;
    engine::Ref<FishingTensionWorldPresenter> _worldPresenter;
    FishingTensionConfigPtr _config;
    // Shared ownership keeps the context alive while this state exists, but its contents are
    // shared too: if another holder calls Clear, the fish configuration and the spawned fish
    // vanish here as well.
    std::shared_ptr<FishingCatchContext> _catchContext;
    float _rodControlMultiplier = 1.0f;
    std::function<void()> _onSuccess, _onFail;
    bool _isFirstCaughtFish = false;
    bool _isEntered = false;
    bool _isGameplayActive = false;
    engine::RoutineHandle _introRoutine;
    bool _preserveSpawnedFishOnExit = false;
};

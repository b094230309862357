#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/MiniGameUI.h"
#include "game/minigames/QuestSaveableObject.h"
#include "game/progression/Quest.h"

namespace engine {
class AudioClip;
}
class SafeMiniGame;
class SafeSaver;

// Draws the safe's codes: no digit twice, never a leading 0, never a 9 (the pad has none).
class PasswordGenerator {
public:
    // Nine digits 0..8 leave no free one for a tenth, and a code needs one digit at least.
    static constexpr int MinLength = 1;
    static constexpr int MaxLength = 9;

    // A code of `length` digits (held to MinLength..MaxLength), from the generator below.
    static std::vector<int> GeneratePassword(int length);
    static std::vector<int> GeneratePassword(int length, engine::RandomStream& random);
    // True when the digit at `checkedNum` differs from every digit before it.
    static bool CheckPreviousNumbers(const std::vector<int>& password, int checkedNum);
    static int HoldLength(int length);

    // The codes' own generator, seeded once per process from the system's entropy. It is kept
    // apart from the game's seeded generator on purpose: that one repeats for a given --seed (and
    // every run without one starts from the same seed), so a code drawn from it would be the same
    // for everyone who played the same way, and could be read off a run with a known seed.
    static engine::RandomStream& Stream();
};

// The little display above the pad: stars for the digits to come, the typed ones, and the flash
// of a wrong or right code.
class LockDisplayView : public engine::Behaviour {
public:
    void SetParts(engine::ParticleSystem* wrongFx, engine::ParticleSystem* correctFx, engine::Text* displayText);
    engine::Text* DisplayText() const { return _displayText.Get(); }
    std::string Shown() const;

    // `length` stars.
    void Initialize(int length);
    // The typed digits followed by a star for each missing one; longer input leaves it unchanged.
    void UpdatePasswordText(const std::string& input, int passwordLength);
    void SetText(const std::string& text);
    void RenderCorrect();
    void RenderError();

private:
    engine::Ref<engine::ParticleSystem> _wrongFx;
    engine::Ref<engine::ParticleSystem> _correctFx;
    engine::Ref<engine::Text> _displayText;
};

// One key of the pad. A tap types its digit once; it takes taps again when the keys are reset.
class LockButton : public engine::Behaviour {
public:
    static constexpr float AnimationTime = 0.3f;
    static constexpr float DefaultPressedDistance = 0.03f;

    void SetParts(SafeMiniGame* game, engine::Collider* buttonPressed, int number,
                  float pressedDistance = DefaultPressedDistance);
    int Number() const { return _number; }
    engine::Vector3 PressedPos() const { return _pressedPos; }
    engine::Vector3 DefaultPos() const { return _defaultPos; }
    engine::Collider* ButtonCollider() const { return _buttonPressed.Get(); }

    // The finger tapped the key's collider.
    void OnTapped();
    // Into the pad.
    void Press();
    // Slides back to where it rests and takes taps again.
    void Return();

    void Start() override;

private:
    void Slide(engine::Vector3 to);

    engine::Ref<SafeMiniGame> _miniGame;
    engine::Ref<engine::Collider> _buttonPressed;
    float _pressedDistance = DefaultPressedDistance;
    int _number = 0;
    engine::Vector3 _defaultPos{};
    engine::Vector3 _pressedPos{};
    engine::RoutineHandle _slide;
    bool _started = false;
};

// The safe's overlay: its header, rules and the hint line with the code's digits out of order.
class SafeMiniGameUI : public MiniGameUI {
public:
    static constexpr const char* HeaderKey = "MiniGame_Safe_Header";
    static constexpr const char* RulesKey = "MiniGame_Safe_Rules";
    static constexpr const char* PasswordKey = "MiniGame_Safe_Password";

    void SetPasswordText(engine::Text* text) { _passwordNumbers = text; }
    engine::Text* PasswordNumbers() const { return _passwordNumbers.Get(); }
    // The hint text, then a blank, then the digits in an order drawn anew each time, ", " between.
    void SetPasswordNumbers(const std::vector<int>& numbers);
    void StartHook() override;

private:
    engine::Ref<engine::Text> _passwordNumbers;
};

// The code safe: the pad on its door takes the digits, a wrong full code flashes and resets, the
// right one swings the door open, spends the needed note and tells the story. The code and the
// open state belong to the slot (SafeSaver).
class SafeMiniGame : public MiniGame {
public:
    static constexpr float AnimationTime = 0.3f;
    static constexpr float DoorAnimationTime = 2.0f;
    // The keys take taps this long after entry (the close-up is still moving in).
    static constexpr float KeysEnableDelay = 0.5f;
    static constexpr float ButtonClickVolume = 0.2f;
    static constexpr const char* EnableKeysName = "EnableKeys";

    // Solved, with the quest kind it solves (EnterCode).
    static inline engine::Event<QuestActionTypes> OnCompleteMiniGame;

    struct SafeParts {
        LockDisplayView* lockDisplay = nullptr;
        engine::Collider* safeCollider = nullptr;
        engine::Transform* safeDoor = nullptr;
        SafeSaver* dataSaver = nullptr;
        std::vector<engine::Collider*> buttonsColliders;
        std::vector<LockButton*> lockButtons;
        engine::AudioSource* audioSource = nullptr;
        std::shared_ptr<engine::AudioClip> buttonClick;
        std::shared_ptr<engine::AudioClip> wrongSound;
        std::shared_ptr<engine::AudioClip> correctSound;
        engine::Vector3 doorOpenedAngle{0.0f, -90.0f, 0.0f};
        // The camera the taps are cast from.
        engine::Camera* cameraToInput = nullptr;
    };
    void SetSafeParts(const SafeParts& parts);

    const std::vector<engine::Ref<LockButton>>& LockButtons() const { return _lockButtons; }
    const std::string& InputPassword() const { return _inputPassword; }
    const std::vector<int>& PasswordToCheck() const { return _passwordToCheck; }
    bool IsSafeOpen() const { return _isSafeOpen; }
    bool IsSessionActive() const { return _isMiniGameSessionActive; }
    engine::Camera* CameraToInput() const { return _cameraToInput.Get(); }
    engine::Collider* SafeCollider() const { return _safeCollider.Get(); }
    engine::Transform* SafeDoor() const { return _safeDoor.Get(); }
    LockDisplayView* LockDisplay() const { return _lockDisplay.Get(); }
    SafeSaver* DataSaver() const;

    void StartHook() override;
    bool TryToEnterMiniGame() override;
    void ClearMiniGameProgress() override;
    void FinishMiniGame() override;

    // The record is loaded: an open safe shows itself open.
    void OnInitialize();
    // The press of the key for `num`, run on the key's own component.
    engine::Routine OnLockButtonPressed(int num);
    void PressedNumber(int num);
    void SetOpenState();
    // For scene wiring: marks the game solved and shuts it without a report.
    void CloseMiniGame();

    void Update() override;

private:
    void EnsureStarted();
    void OnExitPressed();
    void RegisterExit(bool on);
    void ReturnKeys();
    void SetKeyCollidersEnabled(bool on);
    void OnRightCode();
    void TakeNeededItem();
    void Play(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f);
    int CodeLength() const;
    std::string CodeAsString() const;
    void TryTap(engine::Vector2 screenPoint);

    engine::Ref<LockDisplayView> _lockDisplay;
    engine::Ref<engine::Collider> _safeCollider;
    engine::Ref<engine::Transform> _safeDoor;
    // The record's keeper (a SafeSaver), held by its base so that the two headers need not see
    // each other whole.
    engine::Ref<QuestSaveableObject> _dataSaver;
    std::vector<engine::Ref<engine::Collider>> _buttonsColliders;
    std::vector<engine::Ref<LockButton>> _lockButtons;
    engine::Ref<engine::AudioSource> _audioSource;
    std::shared_ptr<engine::AudioClip> _buttonClick;
    std::shared_ptr<engine::AudioClip> _wrongSound;
    std::shared_ptr<engine::AudioClip> _correctSound;
    engine::Vector3 _doorOpenedAngle{0.0f, -90.0f, 0.0f};
    engine::Ref<engine::Camera> _cameraToInput;

    std::vector<int> _passwordToCheck;
    std::string _inputPassword;
    bool _isFinishHandled = false;
    bool _isMiniGameSessionActive = false;
    bool _exitRegistered = false;
    bool _isSafeOpen = false;
    bool _started = false;
    // Counts the entries, so that a press judged across a leave and a new entry is dropped.
    int _session = 0;
    engine::Vector3 _doorClosedAngle{};
    engine::RoutineHandle _doorRoutine;
};

// Parts of the safe's scene set-up that only mark objects; they hold nothing and do nothing.
class LockPanel : public engine::Behaviour {};
class SafeNote : public engine::Behaviour {};
class SafeSpawnPoints : public engine::Behaviour {};

#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/MiniGameUI.h"
#include "game/progression/Quest.h"

namespace engine {
class AudioClip;
}

// The padlock: a knife used as a pick sits before one pin per level; while the finger is held the
// knife and the pin turn together, and letting go with the pin inside the level's zone solves the
// level. A wrong release costs one level; the last level opens the door.
class LockpickingMiniGame : public MiniGame {
public:
    static constexpr float AnimationTime = 0.3f;
    static constexpr float DoorAnimationTime = 2.0f;
    // Degrees per second the pick turns while held.
    static constexpr float RotateSpeed = 60.0f;
    // Degrees between the pin and its zone that still count as a hit.
    static constexpr float ApprovedDeltaAngle = 20.0f;
    static constexpr float KnifeShowDelay = 1.0f;
    static constexpr float KnifeMoveTime = 1.0f;
    static constexpr float ZoneShowDelay = 1.3f;

    // Solved, with the quest kind it solves (Lockpicking).
    static inline engine::Event<QuestActionTypes> OnCompleteMiniGame;

    struct LockParts {
        engine::GameObject* knife = nullptr;
        engine::Transform* lockedDoor = nullptr;
        std::vector<engine::Transform*> knifePoints;
        std::vector<engine::Transform*> holeZones;
        std::vector<engine::Transform*> holes;
        engine::AudioSource* audioSource = nullptr;
        std::shared_ptr<engine::AudioClip> startPicking, wrongSound, correctSound, finishSound;
    };
    // Arrays of different lengths are logged once: the shortest gives the levels.
    void SetLockParts(const LockParts& parts);
    void SetContinueOnLess(bool on) { _continueOnLess = on; }
    void SetOffset(engine::Vector3 offset) { Offset = offset; }
    void SetDoorOpenedAngle(engine::Vector3 angle) { _doorOpenedAngle = angle; }

    // The smallest of the three arrays' lengths.
    int Levels() const;
    int CurrentLevel() const { return _currentLevel; }
    bool IsReadyToRotate() const { return _isReadyToRotate; }
    bool IsRotateActive() const { return _isRotateActive; }
    const std::vector<engine::Ref<engine::Transform>>& HoleZones() const { return _holeZones; }
    const std::vector<engine::Ref<engine::Transform>>& Holes() const { return _holes; }
    engine::Transform* LockedDoor() const { return _lockedDoor.Get(); }
    engine::GameObject* Knife() const { return _knife.Get(); }
    const std::vector<engine::Vector3>& HolesPositions() const { return _holesPositions; }

    // The signed shortest turn from one angle to another, in -180..180 degrees.
    static float ShortestDelta(float from, float to);
    // Whether a pin at `pinAngle` lies inside a zone at `zoneAngle`.
    static bool IsInsideZone(float zoneAngle, float pinAngle);

    // The overlay's hold area.
    void OnStartRotate();
    void OnStopRotate();

    void StartHook() override;
    bool TryToEnterMiniGame() override;
    void ClearMiniGameProgress() override;
    void FinishMiniGame() override;
    void LoadOpenState() override;

    void Update() override;

private:
    bool IsLevelValid() const;
    bool CheckLevel() const;
    void StopAndJudge();
    void SolveLevel();
    void FallBack();
    void OnExitPressed();
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    engine::Transform* At(const std::vector<engine::Ref<engine::Transform>>& list, int i) const;

    bool _continueOnLess = false;
    engine::Ref<engine::GameObject> _knife;
    engine::Ref<engine::Transform> _lockedDoor;
    std::vector<engine::Ref<engine::Transform>> _knifePoints;
    std::vector<engine::Ref<engine::Transform>> _holeZones;
    std::vector<engine::Ref<engine::Transform>> _holes;
    engine::Ref<engine::AudioSource> _audioSource;
    std::shared_ptr<engine::AudioClip> _startPicking, _wrongSound, _correctSound, _finishSound;
    engine::Vector3 Offset{0.0f, 0.0f, 1.0f};
    engine::Vector3 _doorOpenedAngle{-90.0f, 90.0f, 90.0f};

    std::vector<engine::Vector3> _holesPositions;
    engine::Vector3 _defaultKnifeAngle{};
    engine::Vector3 _doorClosedAngle{};
    int _currentLevel = 0;
    bool _isReadyToRotate = false;
    bool _isRotateActive = false;
    bool _exitRegistered = false;
};

// The lock's overlay: its hold area drives the pick.
class LockpickingMiniGameUI : public MiniGameUI {
public:
    static constexpr const char* HeaderKey = "MiniGame_Lockpicking_Header";
    static constexpr const char* RulesKey = "MiniGame_Lockpicking_Rules";

    void Init(LockpickingMiniGame* game) { _miniGame = game; }
    LockpickingMiniGame* Game() const { return _miniGame.Get(); }
    void OnPress();
    void OnRelease();
    void StartHook() override;

private:
    engine::Ref<LockpickingMiniGame> _miniGame;
};

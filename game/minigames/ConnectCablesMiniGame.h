#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SplineComputer.h"
#include "engine/render/SplineMesh.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/MiniGameUI.h"
#include "game/progression/Quest.h"

namespace engine {
class AudioClip;
}
class ConnectCablesMiniGame;

// The free end of one cut cable: the finger drags it across the board and the cable is drawn
// behind it as a spline, a point for each step, until the end reaches its socket.
class SplineTouchPoint : public engine::Behaviour {
public:
    // Squared world distance a move must pass to make a point of the cable.
    static constexpr float DistanceToCreatePoint = 0.001f;
    // Squared world distance to the socket that joins the cable.
    static constexpr float DistanceTuSuccess = 0.012f;
    // The band of the screen's width the finger may draw in (350 and 1620 of 1920 pixels).
    static constexpr float MinMouseX = 35.0f / 192.0f;
    static constexpr float MaxMouseX = 0.84375f;
    // A drawing step must move the end at least this far across the board (the input camera's
    // horizontal), or it is taken back.
    static constexpr float MinStepAcross = 0.01f;

    struct Parts {
        engine::Camera* cameraToInput = nullptr;
        ConnectCablesMiniGame* miniGame = nullptr;
        engine::SplineComputer* spline = nullptr;
        engine::SplineMesh* splineMesh = nullptr;
        engine::Collider* drawPointCollider = nullptr;
        engine::Transform* targetPoint = nullptr;
        engine::Transform* startPoint = nullptr;
        engine::GameObject* finishFx = nullptr;
        float distance = 0.0f;
    };
    void SetParts(const Parts& parts);

    engine::Transform* TargetPoint() const { return _targetPoint.Get(); }
    engine::Transform* StartPoint() const { return _startPoint.Get(); }
    engine::Camera* CameraToInput() const { return _cameraToInput.Get(); }
    engine::SplineComputer* Spline() const { return _spline.Get(); }
    engine::Collider* DrawPointCollider() const { return _drawPointCollider.Get(); }
    engine::Vector3 LastPosition() const { return _lastPosition; }
    engine::Vector3 StartPosition() const { return _startPosition; }
    bool IsDragged() const { return _isDragged; }
    bool IsJoined() const { return _isJoined; }
    // Both a socket and a camera: the cable can be drawn and joined.
    bool CanJoin() const;

    // A new last point at `point`; the points before it keep their places and get size 1 and the
    // upward normal, the new one only its place.
    void AddPoint(engine::Vector3 point);
    bool CheckSplineFinished() const;
    void EnableCollider();
    // Back to its start: one point at the fixed end, the free end where it began, not draggable.
    void Clear();
    // The fixed end and the socket out of sight.
    void Hide();
    // The finger that started on it lifted.
    void Release();

    // One frame of the drag with the finger at `screenPoint`.
    void Drag(engine::Vector2 screenPoint);

    void Start() override;
    void Update() override;

private:
    bool IsPlaying() const;
    void Join();
    void ShowFinishFx();

    engine::Ref<engine::Camera> _cameraToInput;
    engine::Ref<ConnectCablesMiniGame> _miniGame;
    engine::Ref<engine::SplineComputer> _spline;
    engine::Ref<engine::SplineMesh> _splineMesh;
    engine::Ref<engine::Collider> _drawPointCollider;
    engine::Ref<engine::Transform> _targetPoint;
    engine::Ref<engine::Transform> _startPoint;
    engine::Ref<engine::GameObject> _finishFx;
    float _distance = 0.0f;
    engine::Vector3 _lastPosition{};
    engine::Vector3 _startPosition{};
    bool _isDragged = false;
    bool _isJoined = false;
    bool _started = false;
};

// The cable board: the cut cables' free ends are dragged to their sockets; while it is broken the
// cut sparks and buzzes, and once every cable is joined the authored main cable meets itself and
// the story hears of it.
class ConnectCablesMiniGame : public MiniGame {
public:
    static constexpr float FingerHideDelay = 4.5f;

    // Solved, with the quest kind it solves (ConnectCabels).
    static inline engine::Event<QuestActionTypes> OnCompleteMiniGame;

    struct BoardParts {
        engine::Camera* cameraToInput = nullptr;
        engine::GameObject* notConnectedFX = nullptr;
        std::vector<SplineTouchPoint*> touchPoints;
        // The main cable, drawn in two channels with a gap between them while the board is broken.
        engine::SplineMesh* cabelSpline = nullptr;
        engine::GameObject* tutorialFinger = nullptr;
        std::shared_ptr<engine::AudioClip> connectCableSound;
        std::shared_ptr<engine::AudioClip> finishSound;
        // Its own clip is the fault's buzz.
        engine::AudioSource* audioSource = nullptr;
        int targetCount = 0;
    };
    // A cable without a socket or a camera is logged once and left out of the count, so the board
    // can still be solved.
    void SetBoardParts(const BoardParts& parts);

    const std::vector<engine::Ref<SplineTouchPoint>>& TouchPoints() const { return _touchPoints; }
    engine::Camera* CameraToInput() const { return _cameraToInput.Get(); }
    engine::SplineMesh* CabelSpline() const { return _cabelSpline.Get(); }
    engine::GameObject* NotConnectedFX() const { return _notConnectedFX.Get(); }
    engine::GameObject* TutorialFinger() const { return _tutorialFinger.Get(); }
    engine::AudioSource* FaultSound() const { return _audioSource.Get(); }
    int TargetCount() const { return _targetCount; }
    int CurrentCount() const { return _currentCount; }
    bool IsSessionActive() const { return _isMiniGameSessionActive; }

    void StartHook() override;
    bool TryToEnterMiniGame() override;
    void ClearMiniGameProgress() override;
    void FinishMiniGame() override;
    void LoadOpenState() override;
    void EnableMiniGame() override;

    // A touch point's cable reached its socket.
    void OnCableFinished();

private:
    void OnExitPressed();
    void RegisterExit(bool on);
    void SetFault(bool on);
    void JoinMainCable();
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<engine::Camera> _cameraToInput;
    engine::Ref<engine::GameObject> _notConnectedFX;
    std::vector<engine::Ref<SplineTouchPoint>> _touchPoints;
    engine::Ref<engine::SplineMesh> _cabelSpline;
    engine::Ref<engine::GameObject> _tutorialFinger;
    std::shared_ptr<engine::AudioClip> _connectCableSound;
    std::shared_ptr<engine::AudioClip> _finishSound;
    engine::Ref<engine::AudioSource> _audioSource;
    int _targetCount = 0;

    int _currentCount = 0;
    bool _isFinishHandled = false;
    bool _isMiniGameSessionActive = false;
    bool _exitRegistered = false;
};

// The cable board's overlay: its header and rules.
class ConnectCablesMiniGameUI : public MiniGameUI {
public:
    static constexpr const char* HeaderKey = "MiniGame_Cables_Header";
    static constexpr const char* RulesKey = "MiniGame_Cables_Rules";

    void StartHook() override;
};

/*
 * Runs a cable puzzle in which the finger drags each loose end across a close-up board to its
 * socket. A touch point picks up the press in its own Update, grows its spline step by step and,
 * at the socket, reports to the board through OnCableFinished. The board counts those reports down
 * from _targetCount and finishes at zero. Touch points react only while the board's session flag
 * is set, so entering, leaving and finishing control the input through that flag. Leaving early
 * resets the count and the cables, while finishing or loading a solved board closes the gap in the
 * main cable.
 */
#include "game/minigames/ConnectCablesMiniGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/services/Settings.h"

namespace {

// Used as a bit in the raycast mask, so the tap tests only colliders on this layer: 1 << 12.
constexpr int MiniGameLayer = 12;
// The board lies well inside this reach of the close-up.
constexpr float TapReach = 5.0f;

std::string NameOf(const engine::Component& c) {
    const engine::GameObject* go = c.gameObject();
    return go ? go->name : std::string("?");
}

}  // namespace

// --- SplineTouchPoint ------------------------------------------------------------------------

void SplineTouchPoint::SetParts(const Parts& parts) {
    _cameraToInput = parts.cameraToInput;
    _miniGame = parts.miniGame;
    _spline = parts.spline;
    _splineMesh = parts.splineMesh;
    _drawPointCollider = parts.drawPointCollider;
    _targetPoint = parts.targetPoint;
    _startPoint = parts.startPoint;
    _finishFx = parts.finishFx;
    _distance = parts.distance;
}

bool SplineTouchPoint::CanJoin() const { return _targetPoint.Get() && _cameraToInput.Get() && _spline.Get(); }

// Runs its body once, however often it is called. Clear calls it as well, so the resting place is
// recorded before anything moves the end, even if Clear comes before the first frame.
void SplineTouchPoint::Start() {
    if (_started) return;
    _started = true;
    _startPosition = _lastPosition = transform()->position();
    AddPoint(_startPosition);
}

void SplineTouchPoint::AddPoint(engine::Vector3 point) {
    engine::SplineComputer* spline = _spline.Get();
    if (!spline) return;
    // Points are read and written back in world space, so the ones already drawn stay put while
    // the end moves.
    std::vector<engine::SplinePoint> points = spline->GetPoints(engine::SplineSpace::World);
    for (engine::SplinePoint& p : points) {
        p.size = 1.0f;
        p.normal = engine::Vector3::up();
    }
    // The newest point is only a place: the cable thins to it, as to a finger still drawing.
    engine::SplinePoint last;
    last.position = point;
    last.normal = {};
    last.size = 0.0f;
    points.push_back(last);
    spline->SetPoints(points, engine::SplineSpace::World);
    if (auto* mesh = _splineMesh.Get()) mesh->Rebuild();
}

// Both sides are squared, which saves a root: 0.012 means the end joins within about 0.11 units of
// the socket. Without a socket the answer is false.
bool SplineTouchPoint::CheckSplineFinished() const {
    const engine::Transform* socket = _targetPoint.Get();
    return socket && engine::Vector3::SqrDistance(transform()->position(), socket->position()) <= DistanceTuSuccess;
}

void SplineTouchPoint::EnableCollider() {
    if (auto* collider = _drawPointCollider.Get()) collider->SetEnabled(true);
}

void SplineTouchPoint::Clear() {
    // Makes sure _startPosition is filled before it is used below; the point Start may add is
    // replaced by the single fixed one.
    Start();
    const engine::Vector3 fixed = _startPoint.Get() ? _startPoint->position() : _startPosition;
    if (engine::SplineComputer* spline = _spline.Get()) {
        spline->SetPoints({engine::SplinePoint(fixed, engine::Vector3::up(), 1.0f)}, engine::SplineSpace::World);
        if (auto* mesh = _splineMesh.Get()) mesh->Rebuild();
    }
    // The next drag measures its first step from the fixed end, where the only remaining point
    // lies, and not from the free end's resting place.
    _lastPosition = fixed;
    _isDragged = false;
    _isJoined = false;
    transform()->SetPosition(_startPosition);
    if (auto* collider = _drawPointCollider.Get()) collider->SetEnabled(false);
}

void SplineTouchPoint::Hide() {
    if (auto* start = _startPoint.Get()) start->gameObject()->SetActive(false);
    if (auto* socket = _targetPoint.Get()) socket->gameObject()->SetActive(false);
}

void SplineTouchPoint::ShowFinishFx() {
    engine::GameObject* fx = _finishFx.Get();
    if (!fx) return;
    // Shown again from its start, also when it still shows from the last release.
    fx->SetActive(false);
    fx->SetActive(true);
}

void SplineTouchPoint::Release() {
    _isDragged = false;
    ShowFinishFx();
}

bool SplineTouchPoint::IsPlaying() const {
    const ConnectCablesMiniGame* game = _miniGame.Get();
    return game && game->IsSessionActive() && game->UIObject();
}

// The drag starts only if the ray's hit is this cable's own collider, so a press on another
// cable's end leaves this one alone. The press frame already runs Drag, and later frames follow
// the finger wherever it goes without a new raycast.
void SplineTouchPoint::Update() {
    if (!IsPlaying() || !CanJoin()) return;
    const engine::Vector2 finger = engine::Input::mousePosition();
    if (!_isDragged && engine::Input::GetMouseButtonDown(0)) {
        engine::Collider* own = _drawPointCollider.Get();
        const engine::Ray ray = _cameraToInput->ScreenPointToRay(finger);
        engine::RaycastHit hit;
        if (own && own->enabled() &&
            engine::Physics::Raycast(ray.origin, ray.direction, hit, TapReach, engine::LayerMask(1 << MiniGameLayer),
                                     engine::QueryTriggerInteraction::Collide) &&
            hit.collider == own)
            _isDragged = true;
    }
    if (!_isDragged) return;
    Drag(finger);
    // Drag may have joined the cable and cleared _isDragged; testing it again keeps a lift in that
    // same frame from running Release after Join.
    if (_isDragged && engine::Input::GetMouseButtonUp(0)) Release();
}

void SplineTouchPoint::Drag(engine::Vector2 screenPoint) {
    engine::Camera* camera = _cameraToInput.Get();
    if (!camera) return;
    const engine::Vector3 end = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, _distance});
    // The end moves before the checks because CheckSplineFinished reads the transform; a rejected
    // move puts it back at _lastPosition.
    transform()->SetPosition(end);
    // A share of the width makes the band independent of resolution: at 1920 pixels, x = 300 gives
    // about 0.156, below the lower bound of about 0.182, and is refused. The max keeps a zero
    // width from dividing by zero.
    const float share = screenPoint.x / static_cast<float>(std::max(engine::Screen::width(), 1));
    if (share < MinMouseX || share > MaxMouseX) {
        transform()->SetPosition(_lastPosition);
        return;
    }
    // The limit is squared, so a step counts from about 0.032 units. A shorter move adds no point
    // and leaves _lastPosition alone, so slow moves add up until they pass it, yet the socket
    // check below still runs.
    if (engine::Vector3::SqrDistance(end, _lastPosition) > DistanceToCreatePoint) {
        // Across the board as the close-up shows it: a board facing the camera along any axis
        // draws the same way.
        const float across = engine::Vector3::Dot(end - _lastPosition, camera->transform()->right());
        // A mostly vertical step is refused: 0.005 across and 0.04 up gives a squared length of
        // 0.001625, enough for a point, but 0.005 is under 0.01, so the end goes back.
        if (std::fabs(across) < MinStepAcross) {
            transform()->SetPosition(_lastPosition);
            return;
        }
        AddPoint(end);
        _lastPosition = end;
    }
    if (CheckSplineFinished()) Join();
}

// Ends the drag and fixes the cable at the exact socket position rather than where the finger was.
// The touch point's own state is complete before the board is told, because that call may finish
// the whole game.
void SplineTouchPoint::Join() {
    engine::Transform* socket = _targetPoint.Get();
    if (!socket) return;
    _isDragged = false;
    ShowFinishFx();
    AddPoint(socket->position());
    // The plug sits in its socket.
    transform()->SetPosition(socket->position());
    _lastPosition = socket->position();
    // A joined end can't be picked up again, so one cable isn't counted twice in a session.
    if (auto* collider = _drawPointCollider.Get()) collider->SetEnabled(false);
    _isJoined = true;
    if (ConnectCablesMiniGame* game = _miniGame.Get()) game->OnCableFinished();
}

// --- ConnectCablesMiniGame -------------------------------------------------------------------

void ConnectCablesMiniGame::SetBoardParts(const BoardParts& parts) {
    _cameraToInput = parts.cameraToInput;
    _notConnectedFX = parts.notConnectedFX;
    _touchPoints.assign(parts.touchPoints.begin(), parts.touchPoints.end());
    _cabelSpline = parts.cabelSpline;
    _tutorialFinger = parts.tutorialFinger;
    _connectCableSound = parts.connectCableSound;
    _finishSound = parts.finishSound;
    _audioSource = parts.audioSource;
    // Each cable that can't join lowers the target: four cables with a target of 4 and one lacking
    // its spline leave 3. The target stops at 0 if more are broken than were asked for.
    int broken = 0;
    for (std::size_t i = 0; i < _touchPoints.size(); ++i) {
        const SplineTouchPoint* point = _touchPoints[i].Get();
        if (point && point->CanJoin()) continue;
        ++broken;
        // Names the first lacking part in this order, so a cable without socket and camera is
        // reported as having no socket.
        const std::string what = !point                      ? "is missing"
                                 : !point->TargetPoint()     ? "has no socket"
                                 : !point->CameraToInput()   ? "has no camera"
                                                             : "has no spline";
        engine::Log::Warning("[ConnectCablesMiniGame] '" + NameOf(*this) + "': cable " + std::to_string(i) + " " + what +
                             "; it cannot join, and the board needs one cable fewer");
    }
    _targetCount = std::max(0, parts.targetCount - broken);
    _currentCount = _targetCount;
}

void ConnectCablesMiniGame::StartHook() { _currentCount = _targetCount; }

void ConnectCablesMiniGame::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = _audioSource.Get();
    if (source && clip && Settings::Current().Sound) source->PlayOneShot(clip);
}

// Turning the fault on shows the effect even with sound switched off in the settings; only the
// loop depends on the setting. Turning it off stops the source regardless, so a loop begun earlier
// can't outlast a changed setting.
void ConnectCablesMiniGame::SetFault(bool on) {
    if (auto* fx = _notConnectedFX.Get()) fx->SetActive(on);
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    if (on && Settings::Current().Sound) {
        source->SetLoop(true);
        source->Play();
    } else if (!on) {
        source->Stop();
    }
}

void ConnectCablesMiniGame::EnableMiniGame() {
    MiniGame::EnableMiniGame();
    SetFault(true);
}

void ConnectCablesMiniGame::RegisterExit(bool on) {
    MiniGameUI* ui = UI();
    // Removes the handler before adding it, so entering repeatedly leaves one subscription and one
    // exit press is handled once.
    if (ui && (_exitRegistered || on))
        ui->RemoveOnExitMiniGamePressed(this, ENGINE_METHOD(ConnectCablesMiniGame::OnExitPressed));
    _exitRegistered = false;
    if (on && ui) {
        ui->AddOnExitMiniGamePressed(this, ENGINE_METHOD(ConnectCablesMiniGame::OnExitPressed));
        _exitRegistered = true;
    }
}

// The base class decides first, and a refusal leaves this board's state as it was. On success the
// fault goes quiet, the cables become touchable and the finger hint shows for 4.5 seconds.
bool ConnectCablesMiniGame::TryToEnterMiniGame() {
    if (!MiniGame::TryToEnterMiniGame()) return false;
    _isFinishHandled = false;
    _isMiniGameSessionActive = true;
    if (auto* source = _audioSource.Get()) source->Stop();
    if (auto* fx = _notConnectedFX.Get()) fx->SetActive(false);
    // Drops a hide still pending from an earlier visit, which would otherwise take the new hint
    // away too soon.
    CancelInvoke("HideFinger");
    if (auto* finger = _tutorialFinger.Get()) finger->SetActive(true);
    RegisterExit(true);
    for (const auto& point : _touchPoints)
        if (point.Get() && point->CanJoin()) point->EnableCollider();
    Invoke("HideFinger", FingerHideDelay, [this] {
        if (auto* finger = _tutorialFinger.Get()) finger->SetActive(false);
    });
    return true;
}

void ConnectCablesMiniGame::OnCableFinished() {
    --_currentCount;
    Play(_connectCableSound);
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    if (_currentCount > 0) return;
    FinishMiniGame();
    // Played after FinishMiniGame, because SetFault(false) in there stops this same source.
    Play(_finishSound);
}

void ConnectCablesMiniGame::FinishMiniGame() {
    if (_isFinishHandled) return;
    _isFinishHandled = true;
    // Cleared before the base class finishes, so an exit press arriving from then on is ignored by
    // OnExitPressed.
    _isMiniGameSessionActive = false;
    RegisterExit(false);
    CancelInvoke("HideFinger");
    if (auto* finger = _tutorialFinger.Get()) finger->SetActive(false);
    MiniGame::FinishMiniGame();
    SetFault(false);
    SetInteractionColliderEnabled(false);
    // Mended now, not only at the next load.
    JoinMainCable();
    OnCompleteMiniGame.Invoke(QuestActionTypes::ConnectCabels);
}

// Leaving early gives up the attempt: the fault returns, the board can be opened again, and joined
// cables are reset too. After a finish the cleared session flag makes this do nothing.
void ConnectCablesMiniGame::OnExitPressed() {
    if (!_isMiniGameSessionActive) return;
    _isMiniGameSessionActive = false;
    CancelInvoke("HideFinger");
    if (auto* finger = _tutorialFinger.Get()) finger->SetActive(false);
    SetFault(true);
    SetInteractionColliderEnabled(true);
    RegisterExit(false);
    ClearMiniGameProgress();
    CloseMiniGameSession();
}

void ConnectCablesMiniGame::ClearMiniGameProgress() {
    _currentCount = _targetCount;
    for (const auto& point : _touchPoints)
        if (point.Get()) point->Clear();
}

// Puts a solved board straight into its final look, with no finish sound and no completion event
// from here.
void ConnectCablesMiniGame::LoadOpenState() {
    MiniGame::LoadOpenState();
    if (auto* source = _audioSource.Get()) source->Stop();
    JoinMainCable();
    for (const auto& point : _touchPoints) {
        if (!point.Get()) continue;
        point->Hide();
        point->gameObject()->SetActive(false);
    }
    if (auto* fx = _notConnectedFX.Get()) fx->SetActive(false);
}

void ConnectCablesMiniGame::JoinMainCable() {
    engine::SplineMesh* cable = _cabelSpline.Get();
    // Two channels are needed, one on each side of the gap. If the first ends at 0.4 and the
    // second begins at 0.6, the first now runs to 0.6; doing it again changes nothing.
    if (!cable || cable->channelCount() < 2) return;
    // The authored cable meets itself: its first part runs on to where the second begins.
    cable->GetChannel(0).clipTo = cable->GetChannel(1).clipFrom;
    cable->Rebuild();
}

// --- ConnectCablesMiniGameUI -----------------------------------------------------------------

void ConnectCablesMiniGameUI::StartHook() {
    MiniGameUI::StartHook();
    FillTexts(HeaderKey, RulesKey);
}

/*
 * Plays the code safe: taps on the pad become digits, and a full code is judged after a short
 * wait, which either resets the pad or opens the door. Update casts a tap into the scene, the key
 * that was hit shuts its collider and starts the safe's press routine, and that routine drives the
 * keys, the display and the finish. Leaving clears the session flag and entering raises the
 * session counter, so a press still waiting can tell that it is out of date. The code is read from
 * the saver's record, and entry is refused without a saver.
 */
#include "game/minigames/SafeMiniGame.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"
#include "game/minigames/SafeSaver.h"
#include "game/player/PlayerManager.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/services/Settings.h"

namespace {

constexpr int MiniGameLayer = 12;
// The keys lie well inside this reach of the close-up.
constexpr float TapReach = 5.0f;

std::string NameOf(const engine::Component& c) {
    const engine::GameObject* go = c.gameObject();
    return go ? go->name : std::string("?");
}

}  // namespace

// --- PasswordGenerator -----------------------------------------------------------------------

int PasswordGenerator::HoldLength(int length) { return std::clamp(length, MinLength, MaxLength); }

// The seed joins two draws of the entropy source, one as the upper 32 bits and one as the lower.
// The static is built on the first call, and later calls continue the same stream.
engine::RandomStream& PasswordGenerator::Stream() {
    static engine::RandomStream stream = [] {
        std::random_device entropy;
        const uint64_t seed = (static_cast<uint64_t>(entropy()) << 32) ^ static_cast<uint64_t>(entropy());
        return engine::RandomStream(seed);
    }();
    return stream;
}

std::vector<int> PasswordGenerator::GeneratePassword(int length) { return GeneratePassword(length, Stream()); }

std::vector<int> PasswordGenerator::GeneratePassword(int length, engine::RandomStream& random) {
    std::vector<int> password(static_cast<std::size_t>(HoldLength(length)));
    password[0] = random.Range(1, 9);
    for (std::size_t i = 1; i < password.size(); ++i) {
        // Draws again until the digit is new: after a 3, another 3 is refused and a 0 is kept. The
        // upper bound 9 is never drawn, so at the greatest length the ninth place still has
        // exactly one free digit and the loop can end.
        do {
            password[i] = random.Range(0, 9);
        } while (!CheckPreviousNumbers(password, static_cast<int>(i)));
    }
    return password;
}

bool PasswordGenerator::CheckPreviousNumbers(const std::vector<int>& password, int checkedNum) {
    if (checkedNum < 0 || checkedNum >= static_cast<int>(password.size())) return false;
    const int digit = password[static_cast<std::size_t>(checkedNum)];
    // Searches only the places before the checked one, and getting the end of that range back
    // means the digit is new. For 3, 0, 3 and place 2 it finds the first 3 and returns false;
    // place 0 has nothing before it and passes.
    return std::find(password.begin(), password.begin() + checkedNum, digit) == password.begin() + checkedNum;
}

// --- LockDisplayView -------------------------------------------------------------------------

void LockDisplayView::SetParts(engine::ParticleSystem* wrongFx, engine::ParticleSystem* correctFx,
                               engine::Text* displayText) {
    _wrongFx = wrongFx;
    _correctFx = correctFx;
    _displayText = displayText;
}

std::string LockDisplayView::Shown() const {
    const engine::Text* text = _displayText.Get();
    return text ? text->text() : std::string();
}

void LockDisplayView::SetText(const std::string& text) {
    if (auto* display = _displayText.Get()) display->SetText(text);
}

// A negative length counts as 0, since cast to an unsigned size it would ask for a huge string.
void LockDisplayView::Initialize(int length) { SetText(std::string(static_cast<std::size_t>(std::max(length, 0)), '*')); }

void LockDisplayView::UpdatePasswordText(const std::string& input, int passwordLength) {
    const auto length = static_cast<std::size_t>(std::max(passwordLength, 0));
    // Both sizes are unsigned, so without this return the subtraction below would wrap around.
    // Input "42" with length 4 shows "42**".
    if (input.size() > length) return;
    SetText(input + std::string(length - input.size(), '*'));
}

void LockDisplayView::RenderCorrect() {
    if (auto* fx = _correctFx.Get()) fx->Play();
}

void LockDisplayView::RenderError() {
    if (auto* fx = _wrongFx.Get()) fx->Play();
}

// --- LockButton ------------------------------------------------------------------------------

void LockButton::SetParts(SafeMiniGame* game, engine::Collider* buttonPressed, int number, float pressedDistance) {
    _miniGame = game;
    _buttonPressed = buttonPressed;
    _number = number;
    _pressedDistance = pressedDistance;
}

void LockButton::Start() {
    // The rest position may be read only once: a second reading while the key is pressed in would
    // make the pressed place its new rest.
    if (_started) return;
    _started = true;
    _defaultPos = transform()->localPosition();
    _pressedPos = _defaultPos + engine::Vector3{0.0f, 0.0f, _pressedDistance};
}

void LockButton::OnTapped() {
    SafeMiniGame* game = _miniGame.Get();
    if (!game) return;
    // TryTap skips keys whose collider is off, so a digit cannot be typed again before Return.
    if (auto* collider = _buttonPressed.Get()) collider->SetEnabled(false);
    StartRoutine(game->OnLockButtonPressed(_number));
}

void LockButton::Slide(engine::Vector3 to) {
    // A key may be moved before its own first frame; without this both target positions would
    // still be zero.
    Start();
    // Only the slide is replaced: the press routine of the safe may be running on this key.
    StopRoutine(_slide);
    if (gameObject()->activeInHierarchy())
        _slide = StartRoutine(KVQLibrary::LocalSmoothMovement(transform(), to, AnimationTime));
    else
        transform()->SetLocalPosition(to);
}

void LockButton::Press() { Slide(_pressedPos); }

void LockButton::Return() {
    // Return also turns the collider on, so a caller that wants the pad dead must shut the
    // colliders after returning the keys, not before.
    Slide(_defaultPos);
    if (auto* collider = _buttonPressed.Get()) collider->SetEnabled(true);
}

// --- SafeMiniGameUI --------------------------------------------------------------------------

void SafeMiniGameUI::StartHook() {
    MiniGameUI::StartHook();
    FillTexts(HeaderKey, RulesKey);
}

void SafeMiniGameUI::SetPasswordNumbers(const std::vector<int>& numbers) {
    std::string line = engine::Localized(PasswordKey) + " ";
    std::vector<int> left = numbers;
    // Each round takes one digit out of the copy, so every digit appears once. With 4, 0, 7 and
    // the picks 2, 0, 0 the line ends in "7, 4, 0".
    while (!left.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(left.size()));
        const bool more = left.size() > 1;
        line += std::to_string(left[static_cast<std::size_t>(pick)]);
        left.erase(left.begin() + pick);
        if (more) line += ", ";
    }
    if (auto* text = _passwordNumbers.Get()) text->SetText(line);
}

// --- SafeMiniGame ----------------------------------------------------------------------------

void SafeMiniGame::SetSafeParts(const SafeParts& parts) {
    _lockDisplay = parts.lockDisplay;
    _safeCollider = parts.safeCollider;
    _safeDoor = parts.safeDoor;
    _dataSaver = parts.dataSaver;
    _buttonsColliders.assign(parts.buttonsColliders.begin(), parts.buttonsColliders.end());
    _lockButtons.assign(parts.lockButtons.begin(), parts.lockButtons.end());
    _audioSource = parts.audioSource;
    _buttonClick = parts.buttonClick;
    _wrongSound = parts.wrongSound;
    _correctSound = parts.correctSound;
    _doorOpenedAngle = parts.doorOpenedAngle;
    _cameraToInput = parts.cameraToInput;
}

// The cast holds because SetSafeParts is the only place that fills this reference, and it takes a
// SafeSaver.
SafeSaver* SafeMiniGame::DataSaver() const { return static_cast<SafeSaver*>(_dataSaver.Get()); }

int SafeMiniGame::CodeLength() const {
    const SafeSaver* saver = DataSaver();
    return saver ? saver->Data().CodeLength : 0;
}

std::string SafeMiniGame::CodeAsString() const {
    const SafeSaver* saver = DataSaver();
    return saver ? saver->GetCodeAsString() : std::string();
}

void SafeMiniGame::EnsureStarted() {
    // The slot's record may reach the safe before its first frame: what the start does must come
    // first, and only once, or it would shut the display of a safe loaded open.
    if (_started) return;
    _started = true;
    SetKeyCollidersEnabled(false);
    // The closed angle must be read before anything turns the door, because ClearMiniGameProgress
    // puts the door back to it.
    if (auto* door = _safeDoor.Get()) _doorClosedAngle = door->localEulerAngles();
    if (auto* display = _lockDisplay.Get()) display->Initialize(3);
}

void SafeMiniGame::StartHook() { EnsureStarted(); }

void SafeMiniGame::OnInitialize() {
    EnsureStarted();
    const SafeSaver* saver = DataSaver();
    if (!saver || !saver->Data().IsOpen) return;
    SetOpenState();
    if (auto* collider = _safeCollider.Get()) collider->SetEnabled(false);
}

void SafeMiniGame::SetOpenState() {
    _isSafeOpen = true;
    if (auto* display = _lockDisplay.Get()) {
        display->RenderCorrect();
        display->SetText(CodeAsString());
    }
    if (engine::Transform* door = _safeDoor.Get()) {
        // Stops a swing still under way, so that two routines do not turn the door at once. On an
        // inactive object the door is put straight at its open angle.
        StopRoutine(_doorRoutine);
        if (gameObject()->activeInHierarchy())
            _doorRoutine = StartRoutine(KVQLibrary::RotateLocalEuler(door, _doorOpenedAngle, DoorAnimationTime));
        else
            door->SetLocalEulerAngles(_doorOpenedAngle);
    }
}

void SafeMiniGame::SetKeyCollidersEnabled(bool on) {
    for (const auto& collider : _buttonsColliders)
        if (collider.Get()) collider->SetEnabled(on);
}

void SafeMiniGame::ReturnKeys() {
    for (const auto& key : _lockButtons)
        if (key.Get()) key->Return();
}

void SafeMiniGame::RegisterExit(bool on) {
    MiniGameUI* ui = UI();
    // Removing before adding keeps a single subscription even when this is called twice with true.
    // Switching off when nothing is registered leaves the overlay alone.
    if (ui && (_exitRegistered || on)) ui->RemoveOnExitMiniGamePressed(this, ENGINE_METHOD(SafeMiniGame::OnExitPressed));
    _exitRegistered = false;
    if (on && ui) {
        ui->AddOnExitMiniGamePressed(this, ENGINE_METHOD(SafeMiniGame::OnExitPressed));
        _exitRegistered = true;
    }
}

bool SafeMiniGame::TryToEnterMiniGame() {
    SafeSaver* saver = DataSaver();
    if (!saver) {
        engine::Log::Warning("[SafeMiniGame] '" + NameOf(*this) + "' has no record of its code; it is not entered");
        return false;
    }
    if (!MiniGame::TryToEnterMiniGame()) return false;
    ++_session;
    // Started under a name so that leaving within the delay can cancel it.
    Invoke(EnableKeysName, KeysEnableDelay, [this] { SetKeyCollidersEnabled(true); });
    const SafeData& data = saver->Data();
    // Never copies more digits than the record holds: a length of 4 with three stored digits
    // copies three, and a negative length copies none.
    const auto length = std::min(static_cast<std::size_t>(std::max(data.CodeLength, 0)), data.Code.size());
    _passwordToCheck.assign(data.Code.begin(), data.Code.begin() + static_cast<std::ptrdiff_t>(length));
    _inputPassword.clear();
    if (auto* display = _lockDisplay.Get()) display->Initialize(data.CodeLength);
    // Lets FinishMiniGame run again for this entry.
    _isFinishHandled = false;
    _isMiniGameSessionActive = true;
    RegisterExit(true);
    // An overlay of another type simply gets no hint line.
    if (auto* ui = dynamic_cast<SafeMiniGameUI*>(UI())) ui->SetPasswordNumbers(_passwordToCheck);
    return true;
}

void SafeMiniGame::Update() {
    if (!UIObject() || !_isMiniGameSessionActive) return;
    if (engine::Input::GetMouseButtonDown(0)) TryTap(engine::Input::mousePosition());
}

void SafeMiniGame::TryTap(engine::Vector2 screenPoint) {
    engine::Camera* camera = _cameraToInput.Get();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    // The mask has only the bit of MiniGameLayer set, so colliders on other layers cannot block
    // the tap. Trigger colliders count as hits too.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, TapReach, engine::LayerMask(1 << MiniGameLayer),
                                  engine::QueryTriggerInteraction::Collide))
        return;
    for (const auto& key : _lockButtons) {
        LockButton* button = key.Get();
        if (button && hit.collider && hit.collider == button->ButtonCollider() && hit.collider->enabled()) {
            button->OnTapped();
            return;
        }
    }
}

engine::Routine SafeMiniGame::OnLockButtonPressed(int num) {
    // The routine keeps the number of the entry it was started in, to compare after the wait.
    const int session = _session;
    _inputPassword += std::to_string(num);
    if (auto* display = _lockDisplay.Get()) display->UpdatePasswordText(_inputPassword, CodeLength());
    PressedNumber(num);
    // With a code of four digits the first three presses end here and the fourth goes on to be
    // judged. The size counts characters, which matches the presses as long as each key's number
    // is a single digit.
    if (static_cast<int>(_inputPassword.size()) != CodeLength()) co_return;
    // Judged before the wait, because leaving the safe empties the input in the meantime.
    const bool right = _inputPassword == CodeAsString();
    if (auto* display = _lockDisplay.Get(); display && !right) display->RenderError();
    co_await engine::WaitForSeconds{AnimationTime};
    // Left (or left and entered again) while the code was being judged: that press is over.
    if (!_isMiniGameSessionActive || session != _session) co_return;
    if (right) {
        OnRightCode();
        co_return;
    }
    _inputPassword.clear();
    if (auto* display = _lockDisplay.Get()) display->Initialize(CodeLength());
    // Turns the key colliders on again, which opens the pad for the next try.
    ReturnKeys();
    Play(_wrongSound);
}

void SafeMiniGame::PressedNumber(int num) {
    for (const auto& key : _lockButtons)
        if (key.Get() && key->Number() == num) key->Press();
    Play(_buttonClick, ButtonClickVolume);
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

void SafeMiniGame::OnRightCode() {
    if (auto* display = _lockDisplay.Get()) display->RenderCorrect();
    // Ends the session first: from here Update reads no more taps and an exit press is ignored.
    FinishMiniGame();
    SetOpenState();
    ReturnKeys();
    // Must follow ReturnKeys, which has just turned the key colliders on.
    SetKeyCollidersEnabled(false);
    if (SafeSaver* saver = DataSaver()) saver->OnOpenSafe();
    // The box inside is there to be taken now, not only after the next load.
    if (auto* collider = _safeCollider.Get()) collider->SetEnabled(false);
    TakeNeededItem();
    Play(_correctSound);
    // Raised last, so listeners find the door state set, the saver told and the item spent.
    OnCompleteMiniGame.Invoke(QuestActionTypes::EnterCode);
}

void SafeMiniGame::TakeNeededItem() {
    if (!_itemsToCheck.IsDeleteItemsOnFinish || _itemsToCheck.Items.empty()) return;
    PlayerManager* player = PlayerManager::Instance();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    if (!inventory) return;
    // Only the first listed item is spent, and a missing count means one. A count of 2 makes two
    // removals of one piece each.
    const int count = _itemsToCheck.Counts.empty() ? 1 : _itemsToCheck.Counts[0];
    for (int i = 0; i < count; ++i) inventory->Remove(_itemsToCheck.Items[0], 1, false);
}

void SafeMiniGame::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    engine::AudioSource* source = _audioSource.Get();
    if (source && clip && Settings::Current().Sound) source->PlayOneShot(clip, volume);
}

void SafeMiniGame::FinishMiniGame() {
    // Runs once per entry: OnRightCode and CloseMiniGame can both come here, and the second call
    // changes nothing.
    if (_isFinishHandled) return;
    _isFinishHandled = true;
    _isMiniGameSessionActive = false;
    RegisterExit(false);
    MiniGame::FinishMiniGame();
}

void SafeMiniGame::OnExitPressed() {
    if (!_isMiniGameSessionActive) return;
    // Cleared before the clean-up, so a press still waiting for its verdict stops when it wakes.
    // FinishMiniGame is not called on this path, as the safe stays unsolved.
    _isMiniGameSessionActive = false;
    SetInteractionColliderEnabled(true);
    RegisterExit(false);
    ClearMiniGameProgress();
    CloseMiniGameSession();
}

void SafeMiniGame::ClearMiniGameProgress() {
    // Otherwise the delayed call could switch the keys on after the player has left.
    CancelInvoke(EnableKeysName);
    ReturnKeys();
    SetKeyCollidersEnabled(false);
    _inputPassword.clear();
    if (auto* display = _lockDisplay.Get()) display->Initialize(CodeLength());
    if (engine::Transform* door = _safeDoor.Get()) {
        StopRoutine(_doorRoutine);
        door->SetLocalEulerAngles(_doorClosedAngle);
    }
}

void SafeMiniGame::CloseMiniGame() {
    RegisterExit(false);
    // Does nothing if the game was already finished; the resets below run either way.
    FinishMiniGame();
    if (auto* collider = _safeCollider.Get()) collider->SetEnabled(true);
    CancelInvoke(EnableKeysName);
    ReturnKeys();
    SetKeyCollidersEnabled(false);
    _inputPassword.clear();
    if (auto* display = _lockDisplay.Get()) display->Initialize(CodeLength());
}

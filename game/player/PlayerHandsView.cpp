/*
 * Runs the first-person arms from game events. Inventory events pick the model in the fist and the
 * animator flags, movement, mini game and vehicle events slide the arms in or out, and animation
 * events are passed on as hit and shot signals. Taking an object hides the old model, plays the
 * change animation, shows the new model after a short delay and locks further takes for a while.
 * SetParts supplies the pieces and records the rest position that the slides are measured from.
 */
#include "game/player/PlayerHandsView.h"

#include <string_view>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Time.h"
#include "game/inventory/InventoryManager.h"
#include "game/minigames/MiniGame.h"
#include "game/player/PlayerManager.h"
#include "game/player/RunController.h"
#include "game/player/Torch.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/GameOverUI.h"
#include "game/vehicles/VehicleDriverMode.h"

namespace {

// The object flags the animator reads: which tool or weapon is held.
constexpr const char* kObjectStates[] = {"Axe",  "Pickaxe", "Knife",   "Bow",  "Rifle",
                                         "Pistol", "Torch",   "Aim", "Shotgun", "CompoundBow"};
// The camera the arms are drawn by, when none was given.
constexpr std::string_view kHandsCameraName = "HandsCamera";
// A tap of the chop button keeps the speed-up only when the last one is this old.
constexpr float kSpeedIncreaseKeepTime = 0.8f;
// How long one tap keeps the "Hit" flag on.
constexpr float kSingleHitTime = 0.3f;
constexpr float kObjectShowDelay = 0.1f;
// Longer than kObjectShowDelay, so the arrow appears after its bow.
constexpr float kArrowShowDelay = 0.3f;
constexpr float kArrowReloadDelay = 1.0f;
constexpr float kTorchLightFadeTime = 0.1f;
// Longer than the fade of 0.1 s, so the light has gone dark before its object is switched off.
constexpr float kTorchLightOffDelay = 0.15f;

InventoryManager* PlayerInventory() {
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->Inventory() : nullptr;
}

// Also serves as the test for whether a model is the torch: null for no model and for a model
// without a Torch.
Torch* TorchOf(engine::GameObject* model) { return model ? model->GetComponent<Torch>() : nullptr; }

}  // namespace

PlayerHandsView::PlayerHandsView() {
    // A static local is initialised once, so the handlers are registered by the first instance and
    // not again by later ones. The names must match those used by the animation events.
    static const bool registered = [] {
        engine::AnimationEvents::Register<PlayerHandsView>("StartHitSignal", &PlayerHandsView::StartHitSignal);
        engine::AnimationEvents::Register<PlayerHandsView>("HitSignal", &PlayerHandsView::HitSignal);
        engine::AnimationEvents::Register<PlayerHandsView>("ShotSignal", &PlayerHandsView::ShotSignal);
        engine::AnimationEvents::Register<PlayerHandsView>("FinishShot", &PlayerHandsView::FinishShot);
        return true;
    }();
    (void)registered;
}

void PlayerHandsView::SetParts(const Parts& parts) {
    _handsAnimator = parts.handsAnimator;
    _handsCamera = parts.handsCamera;
    _handsMesh.assign(parts.handsMesh.begin(), parts.handsMesh.end());
    _handsMaterial = parts.handsMaterial;
    _shirtClothes = parts.shirtClothes;
    for (size_t i = 0; i < _weapons.size(); ++i) _weapons[i] = parts.weapons[i];
    for (size_t i = 0; i < _tools.size(); ++i) _tools[i] = parts.tools[i];
    _arrowStartPoint = parts.arrowStartPoint;
    _arrowPreloadModel = parts.arrowPreloadModel;
    _rifleShotFx = parts.rifleShotFx;
    _pistolShotFx = parts.pistolShotFx;
    _shotgunShotFx = parts.shotgunShotFx;
    _torchLight = parts.torchLight;
    // Run again here because Awake may have come before the parts were set, when the animator and
    // its rest position were not yet known.
    AutoAssignReferences();
}

void PlayerHandsView::Awake() { AutoAssignReferences(); }

void PlayerHandsView::AutoAssignReferences() {
    _handsTransform = transform();
    // A camera that was handed over is kept. Otherwise the search starts at the root, so the
    // camera may sit outside the arms.
    if (!_handsCamera) {
        for (engine::Camera* camera : transform()->root()->gameObject()->GetComponentsInChildren<engine::Camera>(true)) {
            if (camera->gameObject()->name == kHandsCameraName) {
                _handsCamera = camera;
                break;
            }
        }
    }
    engine::Animator* animator = _handsAnimator.Get();
    // Read from the current position, so this must run while the arms are at rest; run while they
    // are hidden, it would make the hidden place the new rest position. MoveHands moves the view's
    // own transform, which BuildPlayerHands puts on the same object as the animator.
    _defaultHandsPosition = animator ? animator->transform()->localPosition() : transform()->localPosition();
}

void PlayerHandsView::OnEnable() {
    BindEvents(true);
}

void PlayerHandsView::OnDisable() {
    BindEvents(false);
    // A lock whose release was cancelled with the component would refuse every later take.
    _isChangingObject = false;
}

// One list serves both directions, so an event added here is also released on disable.
void PlayerHandsView::BindEvents(bool on) {
    BindEvent(on, InventoryManager::OnGettingTool, this, ENGINE_METHOD(PlayerHandsView::OnGettingTool));
    BindEvent(on, InventoryManager::OnGettingWeapon, this, ENGINE_METHOD(PlayerHandsView::OnGettingWeapon));
    BindEvent(on, InventoryManager::OnClearActiveSlot, this, ENGINE_METHOD(PlayerHandsView::OnUnEquip));
    BindEvent(on, RunController::OnMovementTypeChanged, this, ENGINE_METHOD(PlayerHandsView::OnMovementTypeChanged));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(PlayerHandsView::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(PlayerHandsView::OnFinishMiniGame));
    BindEvent(on, ClothesHandler::OnClothesChanged, this, ENGINE_METHOD(PlayerHandsView::OnClothesChanged));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(PlayerHandsView::OnLoadSave));
    BindEvent(on, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(PlayerHandsView::OnVehicleEnterStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleExited, this, ENGINE_METHOD(PlayerHandsView::OnVehicleExited));
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(PlayerHandsView::OnReviveAfterVehicle));
}

// ----- helpers -----------------------------------------------------------------------------------

void PlayerHandsView::SetBool(const char* name, bool value) {
    if (engine::Animator* animator = _handsAnimator.Get()) animator->SetBool(name, value);
}

bool PlayerHandsView::GetBool(const char* name) const {
    const engine::Animator* animator = _handsAnimator.Get();
    // Without an animator each flag reads as false, so IsShooting is false and OnShoot does
    // nothing.
    return animator && animator->GetBool(name);
}

bool PlayerHandsView::IsShooting() const { return GetBool("Shot"); }

void PlayerHandsView::ClearAnimationStates() {
    // Run before a take sets its own flag, so the flag of the previous object does not stay on
    // beside it.
    for (const char* state : kObjectStates) SetBool(state, false);
}

void PlayerHandsView::ClearMovementStates() {
    SetBool("Walk", false);
    SetBool("Run", false);
}

void PlayerHandsView::OnChange() {
    if (engine::Animator* animator = _handsAnimator.Get()) animator->Play("Change");
}

void PlayerHandsView::SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// No handle is kept, so a caller cannot cancel the call. Actions that depend on what is held check
// the state again when they run.
void PlayerHandsView::DelayedCall(std::function<void()> action, float seconds) {
    StartRoutine(KVQLibrary::DelayedCall(std::move(action), seconds));
}

void PlayerHandsView::LockChange(float seconds) {
    // Takes that arrive during the lock are dropped, not queued.
    _isChangingObject = true;
    Invoke("FinishChangingObject", seconds, [this] { _isChangingObject = false; });
}

engine::GameObject* PlayerHandsView::ToolModel(ToolTypes type) const {
    const auto i = static_cast<size_t>(type);
    // Null for a type beyond the table as well as for a model that was not built.
    return i < _tools.size() ? _tools[i].Get() : nullptr;
}

engine::GameObject* PlayerHandsView::WeaponModel(WeaponTypes type) const {
    const auto i = static_cast<size_t>(type);
    return i < _weapons.size() ? _weapons[i].Get() : nullptr;
}

bool PlayerHandsView::HasBowArrows() {
    InventoryManager* inventory = PlayerInventory();
    // Asks for the Bow's ammunition for the compound bow too, since both use ShotTypes::Bow.
    return inventory && inventory->GetAmmoCount(WeaponTypes::Bow) > 0;
}

void PlayerHandsView::ShowPreloadedArrow(bool visible) { SetActive(_arrowPreloadModel.Get(), visible); }

// Both routines stop together before a new fade. Otherwise a switch-off left from putting the
// torch away could darken a torch that was lit again within 0.15 s.
void PlayerHandsView::StopLightRoutines() {
    StopRoutine(_torchActivateCoroutine);
    StopRoutine(_torchLightCoroutine);
}

void PlayerHandsView::ShutTorchDown(engine::GameObject* model) {
    // The burn stops even when there is no light to fade.
    if (Torch* torch = TorchOf(model)) torch->Deactivate();
    StopLightRoutines();
    engine::Light* light = _torchLight.Get();
    if (!light) return;
    // Both routines start together: the fade ends at 0.1 s and the object is switched off at 0.15
    // s.
    _torchLightCoroutine = StartRoutine(KVQLibrary::ChangeLightIntensity(light, 0.0f, kTorchLightFadeTime));
    _torchActivateCoroutine = StartRoutine(KVQLibrary::Deactivate(light->gameObject(), kTorchLightOffDelay));
}

void PlayerHandsView::LightTorch(engine::GameObject* model) {
    if (Torch* torch = TorchOf(model)) torch->Activate();
    StopLightRoutines();
    engine::Light* light = _torchLight.Get();
    if (!light) return;
    // An earlier shutdown may have left the object inactive, so it is switched on before the fade
    // starts.
    light->gameObject()->SetActive(true);
    light->SetIntensity(0.0f);
    _torchLightCoroutine = StartRoutine(KVQLibrary::ChangeLightIntensity(light, 1.0f, kTorchLightFadeTime));
}

void PlayerHandsView::PutAwayObjectInHands(bool shutTorch) {
    engine::GameObject* current = _currentObjectInHands.Get();
    if (!current) return;
    // The pointer still names the hidden model afterwards; both callers replace it next.
    current->SetActive(false);
    if (shutTorch && TorchOf(current)) ShutTorchDown(current);
}

// ----- taking and putting away ------------------------------------------------------------------

void PlayerHandsView::OnGettingTool(ToolTypes type) {
    if (_isChangingObject) return;
    ClearAnimationStates();
    // Taking the torch again keeps its light burning.
    PutAwayObjectInHands(type != ToolTypes::Torch);
    ShowPreloadedArrow(false);
    _currentObjectInHands = ToolModel(type);
    _currentToolType = type;
    DelayedCall(
        [this] {
            // Checked again after the delay: OnUnEquip clears the object in hand, and the model
            // then stays hidden.
            if (_currentObjectInHands) SetActive(ToolModel(_currentToolType), true);
        },
        kObjectShowDelay);
    // Each case sets the animator flag and the hit type together, so the animation and the kind of
    // hit agree.
    switch (type) {
        case ToolTypes::Torch:
            SetBool("Torch", true);
            _currentHitType = HitTypes::Torch;
            LightTorch(ToolModel(type));
            break;
        case ToolTypes::Pickaxe:
            SetBool("Pickaxe", true);
            if (engine::Animator* animator = _handsAnimator.Get()) {
                const SkillSystem* skills = SkillSystem::Instance();
                // Read on each take, so a change in the skill reaches the animation the next time
                // the tool is taken. The axe does the same below.
                animator->SetFloat("MinerCoef", skills ? skills->MinerCoef() : 1.0f);
            }
            _currentHitType = HitTypes::Pickaxe;
            break;
        case ToolTypes::Axe:
            SetBool("Axe", true);
            if (engine::Animator* animator = _handsAnimator.Get()) {
                const SkillSystem* skills = SkillSystem::Instance();
                animator->SetFloat("LumberjackCoef", skills ? skills->LumberjackCoef() : 1.0f);
            }
            _currentHitType = HitTypes::Axe;
            break;
    }
    OnChange();
    // A tool does not shoot. Clearing the type also stops a delayed arrow from an earlier bow,
    // which checks it before showing.
    _currentShotType = ShotTypes::Null;
    LockChange(ToolChangeLockTime);
}

void PlayerHandsView::OnGettingWeapon(const Weapon* weapon) {
    if (_isChangingObject || !weapon) return;
    ClearAnimationStates();
    PutAwayObjectInHands(true);
    const WeaponTypes type = weapon->WeaponType;
    DelayedCall(
        [this, type] {
            // The type is captured by value, so the call shows the weapon it was made for.
            // OnUnEquip clears both conditions, and nothing appears if the weapon was put away in
            // the meantime.
            if (_currentObjectInHands || _currentShotType != ShotTypes::Null) SetActive(WeaponModel(type), true);
        },
        kObjectShowDelay);
    _currentObjectInHands = WeaponModel(type);
    ShowPreloadedArrow(false);
    switch (type) {
        case WeaponTypes::Knife:
            SetBool("Knife", true);
            _currentHitType = HitTypes::Knife;
            break;
        case WeaponTypes::Bow:
            SetBool("Bow", true);
            _currentShotType = ShotTypes::Bow;
            if (HasBowArrows())
                DelayedCall(
                    [this] {
                        // The bow may have been put away during the 0.3 s, so the shot type is
                        // checked again.
                        if (_currentShotType == ShotTypes::Bow) ShowPreloadedArrow(true);
                    },
                    kArrowShowDelay);
            break;
        case WeaponTypes::Pistol:
            SetBool("Pistol", true);
            _currentShotType = ShotTypes::Pistol;
            break;
        case WeaponTypes::Rifle:
            SetBool("Rifle", true);
            _currentShotType = ShotTypes::Rifle;
            break;
        case WeaponTypes::Shotgun:
            SetBool("Shotgun", true);
            _currentShotType = ShotTypes::Shotgun;
            break;
        case WeaponTypes::CompoundBow:
            SetBool("CompoundBow", true);
            // Shares the bow's shot type, so the arrow handling in aiming and in FinishShot covers
            // both bows.
            _currentShotType = ShotTypes::Bow;
            if (HasBowArrows()) StartRoutine(KVQLibrary::Activate(_arrowPreloadModel, kArrowShowDelay));
            break;
    }
    OnChange();
    LockChange(WeaponChangeLockTime);
}

// Not held back by the change lock, so the hands can be emptied in the middle of a take.
void PlayerHandsView::OnUnEquip() {
    if (!_handsAnimator) return;
    ClearAnimationStates();
    OnChange();
    if (engine::GameObject* current = _currentObjectInHands.Get()) {
        current->SetActive(false);
        if (_currentHitType == HitTypes::Torch && TorchOf(current)) ShutTorchDown(current);
    }
    // Clearing the object and the shot type is also what makes a pending delayed show do nothing.
    _currentObjectInHands = nullptr;
    _currentShotType = ShotTypes::Null;
    ShowPreloadedArrow(false);
}

// ----- swings and shots --------------------------------------------------------------------------

void PlayerHandsView::OnStartHit() {
    if (GetBool("Hit")) return;
    SetBool("Hit", true);
    // Marks a held swing, which lasts until OnStopHit; a single tap leaves this alone. OnChopHit
    // uses it to tell the two apart.
    _isAutoHit = true;
}

void PlayerHandsView::OnStopHit() {
    if (!GetBool("Hit")) return;
    SetBool("Hit", false);
    _isAutoHit = false;
}

void PlayerHandsView::OnSingleHit() {
    // A swing already under way, held or single, swallows the tap.
    if (GetBool("Hit")) return;
    SetBool("Hit", true);
    Invoke("DisableSingleHit", kSingleHitTime, [this] { SetBool("Hit", false); });
}

// During a held swing a tap speeds up the animator; otherwise it is one ordinary hit.
void PlayerHandsView::OnChopHit() {
    if (!_isAutoHit) {
        OnSingleHit();
        return;
    }
    _speedIncreaseStartTime = engine::Time::time();
    if (engine::Animator* animator = _handsAnimator.Get()) animator->SetSpeed(AnimatorSpeedIncreaseKoef);
    Invoke("DisableIncreaseEffect", AnimatorSpeedIncreaseTime, [this] {
        // The time is that of the newest tap, so a call left by an older tap measures from the
        // newer one. With the last tap at 10.0 s, a call at 10.6 s keeps the speed and one at 11.0
        // s restores it.
        if (engine::Time::time() - _speedIncreaseStartTime <= kSpeedIncreaseKeepTime) return;
        if (engine::Animator* animator = _handsAnimator.Get()) animator->SetSpeed(1.0f);
    });
}

void PlayerHandsView::OnStartAim() {
    SetBool("LiftToAim", true);
    // Shown only with a bow in hand and arrows left, so the last arrow does not reappear after it
    // is spent.
    if (_currentObjectInHands && _currentShotType == ShotTypes::Bow && HasBowArrows()) ShowPreloadedArrow(true);
}

void PlayerHandsView::OnCancelAim() {
    SetBool("LiftToAim", false);
    // Lowering the bow spends nothing, so the arrow stays on the string.
    if (_currentObjectInHands && _currentShotType == ShotTypes::Bow && HasBowArrows()) ShowPreloadedArrow(true);
}

void PlayerHandsView::OnShoot() {
    // Needs a raised aim and no shot in progress. "Shot" stays on until the animation reports
    // FinishShot, which keeps shots from overlapping.
    if (!GetBool("Shot") && GetBool("LiftToAim")) SetBool("Shot", true);
}

void PlayerHandsView::StartHitSignal() {
    // With nothing held, the start of a swing is not announced.
    if (_currentObjectInHands) OnStartHitSignal.Invoke();
}

void PlayerHandsView::HitSignal() { OnHitSignal.Invoke(); }

void PlayerHandsView::ShotSignal() {
    engine::ParticleSystem* flash = nullptr;
    switch (_currentShotType) {
        case ShotTypes::Rifle: flash = _rifleShotFx.Get(); break;
        case ShotTypes::Shotgun: flash = _shotgunShotFx.Get(); break;
        case ShotTypes::Pistol: flash = _pistolShotFx.Get(); break;
        // Bows have no muzzle flash, but the shot is still announced below.
        case ShotTypes::Bow:
        case ShotTypes::Null: break;
    }
    if (flash) flash->Play();
    OnShotSignal.Invoke();
    // The arrow has left the string; FinishShot brings the next one back if any remain.
    ShowPreloadedArrow(false);
}

void PlayerHandsView::FinishShot() {
    SetBool("Shot", false);
    // Arrows are counted as the shot ends, and the next one appears a second later, provided a bow
    // is still the current shot type by then.
    if (_currentObjectInHands && _currentShotType == ShotTypes::Bow && PlayerManager::Instance() && HasBowArrows())
        DelayedCall(
            [this] {
                if (_currentShotType == ShotTypes::Bow) ShowPreloadedArrow(true);
            },
            kArrowReloadDelay);
    OnFinishShotSignal.Invoke();
}

// ----- the arms ----------------------------------------------------------------------------------

void PlayerHandsView::MoveHands(engine::Vector3 to) {
    // Only one slide may run at a time, or the old one would keep pulling the arms towards its own
    // target.
    StopRoutine(_hideHandsCoroutine);
    _hideHandsCoroutine = StartRoutine(KVQLibrary::LocalSmoothMovement(_handsTransform, to, HandsHideTime));
}

// A walk or a stop during a mini game or a drive leaves the arms marked hidden, so the end of the
// mini game or the drive still brings them back.
bool PlayerHandsView::IsShowBlocked() const { return _isVehicleDrivingModeActive || _isMiniGameActive; }

void PlayerHandsView::ShowHands() {
    // Refuses to raise the arms during a drive or a mini game, whoever asks; hiding has no such
    // check.
    if (IsShowBlocked()) return;
    MoveHands(_defaultHandsPosition);
}

// Measured from the rest position and not from the current one, so repeated hiding does not push
// the arms further away.
void PlayerHandsView::HideHands() { MoveHands(_defaultHandsPosition + HideOffset); }

void PlayerHandsView::OnMovementTypeChanged(ActivityTypes type) {
    switch (type) {
        // Crawling moves the arms like walking. Activities not listed here leave them as they are.
        case ActivityTypes::Crawl:
        case ActivityTypes::Walk: OnWalk(); break;
        case ActivityTypes::Idle: OnIdle(); break;
        case ActivityTypes::Run: OnRun(); break;
        default: break;
    }
}

void PlayerHandsView::OnWalk() {
    // The flag limits the slide to the moment the arms come back, so repeated walk events do not
    // restart it.
    if (_isHandsHiding && !IsShowBlocked()) {
        _isHandsHiding = false;
        ShowHands();
    }
    ClearMovementStates();
    SetBool("Walk", true);
}

void PlayerHandsView::OnIdle() {
    if (_isHandsHiding && !IsShowBlocked()) {
        _isHandsHiding = false;
        ShowHands();
    }
    ClearMovementStates();
}

// Running shows no arms, so the "Run" state is never switched on.
void PlayerHandsView::OnRun() {
    // Arms already marked hidden are not sent on a second slide.
    if (!_isHandsHiding) {
        _isHandsHiding = true;
        HideHands();
    }
    // Ends a swing in progress. This also covers the start of a mini game, which comes through
    // here.
    SetBool("Hit", false);
}

void PlayerHandsView::OnStartMiniGame(MiniGameTypes) {
    _isMiniGameActive = true;
    OnRun();
}

void PlayerHandsView::OnFinishMiniGame(MiniGameTypes) {
    // Cleared before OnIdle, because IsShowBlocked would otherwise keep the arms down. If a drive
    // is still on, they stay marked hidden.
    _isMiniGameActive = false;
    OnIdle();
}

void PlayerHandsView::OnVehicleEnterStarted(VehicleDriverMode&) {
    _isVehicleDrivingModeActive = true;
    _isHandsHiding = true;
    // A slide still running would move the arms back after the jump to the hidden position below.
    StopRoutine(_hideHandsCoroutine);
    transform()->SetLocalPosition(_defaultHandsPosition + HideOffset);
    if (engine::Camera* camera = _handsCamera.Get()) {
        // Remembered so that leaving the vehicle restores the camera as it was, and does not
        // enable one that had been off.
        _cachedHandsCameraEnabled = camera->enabled();
        camera->SetEnabled(false);
    }
}

void PlayerHandsView::OnVehicleExited(VehicleDriverMode& mode) {
    _isVehicleDrivingModeActive = false;
    _isHandsHiding = false;
    // After a death at the wheel the arms stay down and their camera off until a revive.
    _isHiddenByDeathAtTheWheel = mode.IsExitDueToPlayerDeath;
    if (!_isHiddenByDeathAtTheWheel) ShowAfterVehicle();
}

void PlayerHandsView::OnReviveAfterVehicle() {
    // Revives after other deaths also raise this event, and the arms then need nothing.
    if (!_isHiddenByDeathAtTheWheel) return;
    _isHiddenByDeathAtTheWheel = false;
    ShowAfterVehicle();
}

void PlayerHandsView::ShowAfterVehicle() {
    // Restored before the slide, so the arms can be seen coming up.
    if (engine::Camera* camera = _handsCamera.Get()) camera->SetEnabled(_cachedHandsCameraEnabled);
    ShowHands();
}

void PlayerHandsView::Pause() {
    if (engine::Animator* animator = _handsAnimator.Get()) animator->SetSpeed(0.0f);
}

void PlayerHandsView::Resume() {
    // Returns to normal speed, so a chop speed-up from before the pause is not resumed.
    if (engine::Animator* animator = _handsAnimator.Get()) animator->SetSpeed(1.0f);
}

// ----- sleeves and loading -----------------------------------------------------------------------

std::shared_ptr<engine::Material> PlayerHandsView::SleeveMaterial() const { return _sleeveMaterial; }

void PlayerHandsView::OnClothesChanged(const ClothesHandler::Clothes& clothes) {
    std::shared_ptr<engine::Material> material;
    // Entry 1 is the body's cloth. A shorter list counts as no body cloth and gives the bare
    // sleeves, like an empty slot.
    const auto& body = clothes.size() >= 2 ? clothes[1] : nullptr;
    if (!body || body->IsEmpty()) {
        if (!_handsMaterial.empty()) material = _handsMaterial[0];
    } else {
        for (size_t i = 0; i < _shirtClothes.size(); ++i) {
            // Compares the item itself, not its name, against the entries collected by
            // BuildPlayerHands.
            if (_shirtClothes[i] != body->Item()) continue;
            // Material 0 is the bare sleeve, hence the shift: the second shirt, i = 1, wears
            // material 2.
            if (i + 1 < _handsMaterial.size()) material = _handsMaterial[i + 1];
            break;
        }
    }
    // A cloth without sleeves of its own keeps what the arms wore.
    if (!material) return;
    // Kept so that SleeveMaterial can report what the arms wear now.
    _sleeveMaterial = material;
    for (const auto& mesh : _handsMesh)
        if (engine::MeshRenderer* renderer = mesh.Get()) renderer->SetMaterial(material);
}

void PlayerHandsView::OnLoadSave(SaveData&) {
    InventoryManager* inventory = PlayerInventory();
    if (!inventory) return;
    // Brings the hands in line with the loaded inventory through the same handlers the live events
    // use. An active item that is neither a tool nor a weapon changes nothing in the hands.
    if (!inventory->HasActiveItem()) {
        OnUnEquip();
    } else if (const Item* item = inventory->ActiveItem(); item->ItemType == ItemFilterType::Instrument) {
        if (const Tool* tool = item->GetTool()) OnGettingTool(tool->ToolType);
    } else if (item->ItemType == ItemFilterType::Weapon) {
        OnGettingWeapon(item->GetWeapon());
    }
    // The sleeves are matched to the loaded clothes even when nothing is held.
    if (ClothesHandler* clothes = inventory->ClothesHandler()) OnClothesChanged(clothes->CurrentClothes());
}

/*
 * Runs one placement from request to finished object. EnableBuildingMode checks the names, creates
 * the ghost and announces the mode; Update then moves, tilts and turns the ghost each frame until
 * OnApproved freezes its pose, and OnBuild creates the real object from that pose. The ghost's
 * root carries position and ground tilt, while its first child, the pivot, carries the yaw the
 * player chooses. Each way out ends in DisableBuildingMode, which resets the state flags and
 * raises the exit event.
 */
#include "game/construction/BuildingHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/construction/BuildingControlView.h"
#include "game/construction/BuildingDummy.h"
#include "game/inventory/InventoryView.h"
#include "game/monetisation/Shop.h"
#include "game/player/PlayerManager.h"
#include "game/player/Vision.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"

namespace {

// The difference from `current` to `target` the shortest way round, in -180..180.
float ShortestTurn(float current, float target) {
    // The target angle grows without limit while turning, so whole turns are taken off first. From
    // 350 to 10 the remainder is -340, which becomes 20; from 10 to 350 it is 340, which becomes
    // -20. A half turn comes out as 180, not -180.
    float difference = std::fmod(target - current, 360.0f);
    if (difference < 0.0f) difference += 360.0f;
    if (difference > 180.0f) difference -= 360.0f;
    return difference;
}

void Feedback() {
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

}  // namespace

BuildingHandler::View BuildingHandler::ReadPlayer() {
    View view;
    const PlayerManager* player = PlayerManager::Instance();
    if (!player) return view;
    view.point = player->VisionPosition();
    if (const ::Vision* vision = player->Vision()) view.normal = vision->Normal();
    view.position = player->transform()->position();
    return view;
}

void BuildingHandler::SetTemplates(Templates buildings, Templates ghosts) {
    _buildedObjectsTemplates = std::move(buildings);
    _buildedObjectsDummiesTemplates = std::move(ghosts);
}

engine::GameObject* BuildingHandler::CurrentDummy() const { return _currentDummy.Get(); }
engine::Transform* BuildingHandler::RotationDummy() const { return _rotationDummy.Get(); }
engine::GameObject* BuildingHandler::LastBuilt() const { return _lastBuilt.Get(); }

BuildingDummy* BuildingHandler::Dummy() const {
    engine::GameObject* ghost = _currentDummy.Get();
    return ghost ? ghost->GetComponent<BuildingDummy>() : nullptr;
}

void BuildingHandler::OnEnable() { Bind(true); }
void BuildingHandler::OnDisable() {
    // The exit goes straight to DisableBuildingMode because OnCancel does nothing after an
    // approval, and because no click feedback is wanted from here.
    Bind(false);
    // A mode left open would leave its ghost behind in the scene.
    if (_isBuildingModeActive) DisableBuildingMode();
}

void BuildingHandler::Bind(bool on) {
    BindEvent(on, BuildingControlView::OnStartRotate, this, ENGINE_METHOD(BuildingHandler::OnStartRotate));
    BindEvent(on, BuildingControlView::OnStopRotate, this, ENGINE_METHOD(BuildingHandler::OnStopRotate));
    BindEvent(on, BuildingControlView::OnCancel, this, ENGINE_METHOD(BuildingHandler::Pause));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(BuildingHandler::Pause));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(BuildingHandler::Pause));
    BindEvent(on, ReceiptPanel::OnStartBuilding, this, ENGINE_METHOD(BuildingHandler::EnableBuildingMode));
}

// The type, a pending approval and both prefab names are checked before an open mode is ended, so
// a request refused for one of these leaves the current ghost in place. A ghost that turns out
// unusable is found only after that, when the earlier mode has already been closed.
void BuildingHandler::EnableBuildingMode(BuildingTypes type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= TypesCount) {
        engine::Log::Warning("[BuildingHandler] no building type " + std::to_string(index) + "; the mode stays off");
        return;
    }
    if (_isApproved) {
        engine::Log::Warning("[BuildingHandler] a placement is still being built; " +
                             std::string(engine::EnumName(type)) + " waits for it");
        return;
    }
    const std::string& building = _buildedObjectsTemplates[static_cast<std::size_t>(index)];
    const std::string& ghostName = _buildedObjectsDummiesTemplates[static_cast<std::size_t>(index)];
    const std::string what(engine::EnumName(type));
    if (building.empty() || !engine::PrefabRegistry::Has(building)) {
        engine::Log::Warning("[BuildingHandler] no template \"" + building + "\" for " + what + "; the mode stays off");
        return;
    }
    if (ghostName.empty() || !engine::PrefabRegistry::Has(ghostName)) {
        engine::Log::Warning("[BuildingHandler] no ghost \"" + ghostName + "\" for " + what + "; the mode stays off");
        return;
    }
    // A second start replaces the ghost of the first.
    if (_isBuildingModeActive) DisableBuildingMode();
    engine::GameObject* ghost = engine::Instantiate(ghostName);
    auto* dummy = ghost ? ghost->GetComponent<BuildingDummy>() : nullptr;
    // Both parts are required: the BuildingDummy gives the verdict IsReadyToBuild asks for, and
    // child 0 becomes the pivot, without which Update would cancel at once.
    if (!dummy || ghost->transform()->childCount() == 0) {
        engine::Log::Warning("[BuildingHandler] ghost \"" + ghostName + "\" of " + what +
                             " has no BuildingDummy or no pivot; the mode stays off");
        if (ghost) engine::DestroyImmediate(ghost);
        return;
    }
    // A ghost that already names a template keeps it; otherwise it takes the building's name,
    // which blocker zones compare with their entries.
    if (dummy->BuildingTemplate().empty()) dummy->SetBuildingTemplate(building);
    _currentBuildingType = type;
    _isBuildingModeActive = true;
    _buildingModeActivateTime = engine::Time::time();
    _currentDummy = ghost;
    _rotationDummy = ghost->transform()->GetChild(0);
    ghost->transform()->SetPosition(ReadView().position);
    OnEnterBuildingMode.Invoke();
}

bool BuildingHandler::IsReadyToBuild() const {
    const BuildingDummy* dummy = Dummy();
    return _isBuildingModeActive && !_isApproved && dummy && dummy->Condition();
}

// Copies the pose instead of relying on the ghost, so OnBuild still works if the ghost is
// destroyed in the meantime. It does not check Condition itself; callers ask IsReadyToBuild first
// if they need the verdict.
void BuildingHandler::OnApproved() {
    engine::GameObject* ghost = _currentDummy.Get();
    engine::Transform* pivot = _rotationDummy.Get();
    if (!_isBuildingModeActive || !ghost || !pivot) return;
    _isApproved = true;
    _isRotating = false;
    // The position comes from the pivot and the tilt from the root, the same split OnBuild applies
    // to the finished object.
    _approvedPosition = pivot->position();
    _approvedAngles = ghost->transform()->eulerAngles();
    _approvedYaw = pivot->localEulerAngles().y;
}

void BuildingHandler::Update() {
    if (!_isBuildingModeActive || _isApproved) return;
    engine::GameObject* ghost = _currentDummy.Get();
    engine::Transform* pivot = _rotationDummy.Get();
    if (!ghost || !pivot) {
        OnCancel();
        return;
    }
    const View view = ReadView();
    engine::Transform* t = ghost->transform();
    const engine::Vector3 position = t->position();
    // Covers half of the remaining distance each frame: from 4 m away the ghost is 2 m off after
    // one frame and 1 m after two.
    t->SetPosition(position + (view.point - position) * 0.5f);
    if (_isRotating) _currentAngleY += _rotateSpeed * Sensivity;
    // Turns the normal into angles directly: level ground (0, 1, 0) gives (0, 90, 0), no tilt,
    // while a normal with x = 0.3 gives an x tilt of 27 degrees, inside the limit of 32. The tilt
    // check follows at once so that it reads this frame's angles.
    t->SetEulerAngles(view.normal * 90.0f);
    if (BuildingDummy* dummy = ghost->GetComponent<BuildingDummy>()) dummy->UpdateAngleCondition();
    engine::Vector3 local = pivot->localEulerAngles();
    // The pivot eases towards the wanted angle: a gap of 40 degrees closes by 8 in this frame. The
    // wanted angle is not reset between placements, so the next ghost turns towards the last one
    // used.
    local.y += ShortestTurn(local.y, _currentAngleY) * PivotEasing;
    pivot->SetLocalEulerAngles(local);
    const bool graceOver = engine::Time::time() - _buildingModeActivateTime > BuildingModeTimerToDisable;
    // Both sides are squared: 13 m gives 169 and stays, 14 m gives 196 and cancels.
    if (graceOver && (view.position - t->position()).sqrMagnitude() > DistanceToDisableBuildingMode) OnCancel();
}

void BuildingHandler::OnBuild() {
    if (!_isBuildingModeActive) return;
    engine::GameObject* ghost = _currentDummy.Get();
    engine::Transform* pivot = _rotationDummy.Get();
    // The ghost is needed only for a build without approval; after one, the stored pose is enough.
    if (!_isApproved && (!ghost || !pivot)) return;
    const engine::Vector3 position = _isApproved ? _approvedPosition : pivot->position();
    const engine::Vector3 angles = _isApproved ? _approvedAngles : ghost->transform()->eulerAngles();
    const float yaw = _isApproved ? _approvedYaw : pivot->localEulerAngles().y;
    const std::string& name = _buildedObjectsTemplates[static_cast<std::size_t>(_currentBuildingType)];
    engine::GameObject* built = engine::Instantiate(name, position, nullptr);
    if (!built) {
        engine::Log::Warning("[BuildingHandler] template \"" + name + "\" made nothing; nothing was built");
    } else {
        built->name = name;
        engine::Transform* t = built->transform();
        t->SetPosition(position);
        t->SetEulerAngles(angles);
        // The first child takes the pivot's yaw, so a template has to be laid out like its ghost;
        // one without children is placed without the yaw.
        if (t->childCount() > 0) {
            engine::Transform* child = t->GetChild(0);
            engine::Vector3 local = child->localEulerAngles();
            local.y = yaw;
            child->SetLocalEulerAngles(local);
        }
        _lastBuilt = built;
    }
    // The mode ends even when the template made nothing, so a failed build cannot leave it stuck
    // in the approved state.
    Leave();
}

void BuildingHandler::OnCancel() {
    if (!_isBuildingModeActive || _isApproved) return;
    Leave();
}

void BuildingHandler::Leave() {
    DisableBuildingMode();
    Feedback();
}

// Works in any state, approved or not. The flags and handles are cleared before the exit event, so
// a listener that asks already sees the mode as over, and one that calls OnCancel again changes
// nothing.
void BuildingHandler::DisableBuildingMode() {
    _isBuildingModeActive = false;
    _isApproved = false;
    _isRotating = false;
    if (engine::GameObject* ghost = _currentDummy.Get()) engine::Destroy(ghost);
    _currentDummy = nullptr;
    _rotationDummy = nullptr;
    OnExitBuildingMode.Invoke();
}

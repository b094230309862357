#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/shell/IPausable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BuildingDummy;

// The building mode of crafted bonfires, shelters and containers: a ghost follows the point the
// player looks at, coloured allowed or refused, and turns while the rotate button is held. Build
// approves it; the craft's time skip then runs and the real thing is made where the ghost was
// approved. Cancelling, the inventory, the shop, a pause or walking away end the mode without
// building, but only before the approval: the craft is paid for from then on, so the ghost stays
// frozen at the approved pose and nothing leaves the mode until the thing stands.
class BuildingHandler : public engine::Behaviour, public IPausable {
public:
    static constexpr int TypesCount = 4;
    // Degrees a frame per unit of rotation speed while the rotate button is held.
    static constexpr float Sensivity = 8.0f;
    // Squared metres (about 13.4 m) the player may go from the ghost, once the grace time is over.
    static constexpr float DistanceToDisableBuildingMode = 180.0f;
    // Seconds after entry before walking away cancels.
    static constexpr float BuildingModeTimerToDisable = 4.0f;
    // The share of the remaining turn the pivot makes each frame.
    static constexpr float PivotEasing = 0.2f;

    // Placement of a crafted bonfire, shelter or box starts / ends.
    static inline engine::Event<> OnEnterBuildingMode;
    static inline engine::Event<> OnExitBuildingMode;

    // What the mode reads from the player: the point the default view ray last hit, the surface
    // normal there and where the player stands; all zero without a player.
    struct View {
        engine::Vector3 point{};
        engine::Vector3 normal{};
        engine::Vector3 position{};
    };
    static View ReadPlayer();
    // Where the view comes from instead of the player (tests).
    void SetViewSource(std::function<View()> source) { _viewSource = std::move(source); }

    // The real things and their ghosts, by BuildingTypes: prefab names.
    using Templates = std::array<std::string, TypesCount>;
    void SetTemplates(Templates buildings, Templates ghosts);
    const Templates& BuildingTemplates() const { return _buildedObjectsTemplates; }
    void SetRotateSpeed(float speed) { _rotateSpeed = speed; }

    // ReceiptPanel::OnStartBuilding: the ghost of this type appears at the player. Refused with a
    // log line when its template or ghost is missing (nothing has been spent then).
    void EnableBuildingMode(BuildingTypes type);
    // The ghost stands where the thing may go.
    virtual bool IsReadyToBuild() const;
    // The craft has started: the ghost stays where it stands and the mode cannot be cancelled
    // until OnBuild.
    void OnApproved();
    // Places the thing at the approved pose (else the ghost's) and leaves the mode.
    virtual void OnBuild();
    // Leaves the mode, with button feedback; nothing once the placement is approved.
    void OnCancel();
    void OnStartRotate() { _isRotating = true; }
    void OnStopRotate() { _isRotating = false; }

    void Pause() override { OnCancel(); }
    void Resume() override {}

    bool IsBuildingModeActive() const { return _isBuildingModeActive; }
    bool IsApproved() const { return _isApproved; }
    BuildingTypes CurrentBuildingType() const { return _currentBuildingType; }
    float CurrentAngleY() const { return _currentAngleY; }
    engine::GameObject* CurrentDummy() const;
    engine::Transform* RotationDummy() const;
    // The thing the last build made, while it exists.
    engine::GameObject* LastBuilt() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    void DisableBuildingMode();
    void Leave();
    BuildingDummy* Dummy() const;
    View ReadView() const { return _viewSource ? _viewSource() : ReadPlayer(); }

    Templates _buildedObjectsTemplates{"Bonfire", "Shelter", "CraftedContainer", "CraftedContainerLarge"};
    Templates _buildedObjectsDummiesTemplates{"BonfireGhost", "ShelterGhost", "SmallContainerGhost",
                                              "LargeContainerGhost"};
    std::function<View()> _viewSource;
    engine::Ref<engine::GameObject> _currentDummy;
    engine::Ref<engine::Transform> _rotationDummy;
    engine::Ref<engine::GameObject> _lastBuilt;
    BuildingTypes _currentBuildingType = BuildingTypes::Bonfire;
    bool _isBuildingModeActive = false;
    float _currentAngleY = 0.0f;
    bool _isRotating = false;
    float _rotateSpeed = 1.0f;
    float _buildingModeActivateTime = 0.0f;
    // The pose taken at the approval: where the thing goes, whatever becomes of the ghost.
    bool _isApproved = false;
    engine::Vector3 _approvedPosition{};
    engine::Vector3 _approvedAngles{};
    float _approvedYaw = 0.0f;
};

#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/minigames/MineFuse.h"
#include "game/minigames/MineObjectStateData.h"
#include "engine/physics/Collider.h"
#include "engine/core/Transform.h"


// A storage door in the mine that opens once its fuses are destroyed: the story swings it open as
// the last fuse goes, and a load opens it at once when its entry or its fuses say so.
class MineStorageDoor : public engine::Behaviour {
public:
    static constexpr float DefaultOpenDuration = 1.0f;

    void SetSaveID(std::string id) { _saveID = std::move(id); }
    void SetDoor(engine::Transform* door, engine::Vector3 closedEuler, engine::Vector3 openedEuler);
    void SetOpenDuration(float seconds) { _openDuration = seconds; }
    void SetBlockingColliders(const std::vector<engine::Collider*>& colliders);
    void SetLinkedFuses(const std::vector<MineFuse*>& fuses);
    void SetInitialOpened(bool opened) { _isOpened = opened; }

    std::string SaveID() const;
    bool IsOpened() const { return _isOpened; }
    bool IsOpening() const { return _openRoutine.IsRunning(); }
    engine::Transform* Door() const { return _doorTransform.Get(); }
    const std::vector<engine::Ref<MineFuse>>& LinkedFuses() const { return _linkedFuses; }

    // Opens a closed door (the story's call, with the swing).
    void Open(bool animate);
    void SetOpenedState(bool opened, bool animate);
    bool AreAllLinkedFusesDestroyed() const;
    void SyncWithLinkedFuses();

    MineObjectStateData GetSaveData() const { return {SaveID(), _isOpened}; }
    void LoadState(const MineObjectStateData* entry);

    // Each axis's short way from `from` to `to`, in -180..180 degrees.
    static float ShortWay(float from, float to);

    void Start() override;

private:
    engine::Routine Opening();

    std::string _saveID;
    engine::Ref<engine::Transform> _doorTransform;
    engine::Vector3 _closedLocalEulerAngles{}, _openedLocalEulerAngles{};
    float _openDuration = DefaultOpenDuration;
    std::vector<engine::Ref<engine::Collider>> _blockingColliders;
    std::vector<engine::Ref<MineFuse>> _linkedFuses;
    bool _isOpened = false;
    engine::RoutineHandle _openRoutine;
};

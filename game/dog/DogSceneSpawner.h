#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/dog/DogActor.h"
#include "game/dog/DogSpawnAnchor.h"
#include "game/dog/DogState.h"
#include "game/shell/scenes/SceneNames.h"

class SaveData;

// One per gameplay scene: turns the slot's dog record into the dog in this scene. It creates the
// actor where the dog belongs here, removes it when the dog has no place here, and has it report
// its pose before every save. Driven by events only.
class DogSceneSpawner : public engine::Behaviour {
public:
    // The parent of the created actor; the spawner itself when unset.
    void SetActorParent(engine::Transform* parent) { _actorParent = parent; }
    void SetDebugMode(bool on) { _isDebugMode = on; }
    DogActor* SpawnedActor() const { return _spawnedActor.Get(); }

    // Shows, moves or removes the actor by the dog's state.
    void RefreshActor();
    // Where the dog stands on this scene by its state; false (zero vectors) when it has no place here.
    bool TryBuildSpawnPose(engine::Vector3& position, engine::Vector3& rotation);
    // The first anchor of the type in the loaded scenes, inactive ones included.
    bool TryGetAnchorPose(DogSpawnAnchorType type, engine::Vector3& position, engine::Vector3& rotation);
    // The settings' follow offset in the player's own frame, snapped to the navigation mesh or the
    // ground below it.
    bool TryGetFollowPoseFromPlayer(engine::Vector3& position, engine::Vector3& rotation);
    void EnsureActorExists(engine::Vector3 position, engine::Vector3 rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);
    void OnLoadSave(SaveData& data);
    void OnPrepareToSave();
    void OnDogStateChanged(DogState state);
    void OnDogTransformChanged(SceneNames scene, engine::Vector3 position, engine::Vector3 rotation);
    void OnDelayedRefreshAfterLoad();
    void RemoveActor();
    void DebugLog(const std::string& message) const;

    engine::Ref<engine::Transform> _actorParent;
    bool _isDebugMode = false;
    engine::Ref<DogActor> _spawnedActor;
    // From a load until its delayed refresh: the load's first refreshes ran before the player was
    // placed, so an actor they created for a following dog stands at the scene file's player.
    bool _isLoadRefreshPending = false;
    bool _isActorCreatedByLoad = false;
    bool _placeAsNew = false;
    int _actorCreatedFrame = -1;
};

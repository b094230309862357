/*
 * Keeps one scene's dog object in step with the dog service. Save and service events lead to
 * RefreshActor, which asks TryBuildSpawnPose whether the dog belongs in this scene and where, then
 * either removes the actor or creates, places and binds it. A load is followed by a second,
 * delayed refresh, and the pending and created-by-load flags tell that refresh whether a following
 * dog must be placed anew. Before a save the data flows the other way, from the actor to the
 * service.
 */
#include "game/dog/DogSceneSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Format.h"
#include "game/dog/DogActor.h"
#include "game/dog/DogConfig.h"
#include "game/dog/DogSaveData.h"
#include "game/dog/DogService.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"

namespace {

// A controller that is marked destroyed counts as none, so callers need a single null check.
GameController* LiveController() {
    GameController* controller = GameController::Instance();
    return controller && !controller->IsDestroyed() ? controller : nullptr;
}

std::string Text(engine::Vector3 v) { return engine::Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z); }

}  // namespace

void DogSceneSpawner::OnEnable() { Subscribe(true); }
void DogSceneSpawner::OnDisable() { Subscribe(false); }

// Both directions share one list, so a handler added here is also removed on disable; the events
// are static and outlive the spawner.
void DogSceneSpawner::Subscribe(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(DogSceneSpawner::OnLoadSave));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(DogSceneSpawner::OnPrepareToSave));
    BindEvent(on, DogService::OnDogStateChanged, this, ENGINE_METHOD(DogSceneSpawner::OnDogStateChanged));
    BindEvent(on, DogService::OnDogTransformChanged, this, ENGINE_METHOD(DogSceneSpawner::OnDogTransformChanged));
}

void DogSceneSpawner::OnLoadSave(SaveData&) {
    _isLoadRefreshPending = true;
    // The service's own load handler runs first and its announcement may already have made the
    // actor, in this same frame.
    _isActorCreatedByLoad = _spawnedActor.Get() && _actorCreatedFrame == engine::Time::frameCount();
    StartRoutine(KVQLibrary::DelayedCall([this] { OnDelayedRefreshAfterLoad(); }, GlobalConstants::DELAY_05));
}

void DogSceneSpawner::OnDelayedRefreshAfterLoad() {
    // The player stands where the load put it only now: a following dog that this load created
    // is placed again, as a new one.
    _placeAsNew = _isActorCreatedByLoad;
    // Cleared before the refresh: with it still set, RefreshActor would mark the dog as created by
    // the load once more, and the mark would outlive this load.
    _isLoadRefreshPending = false;
    _isActorCreatedByLoad = false;
    RefreshActor();
    _placeAsNew = false;
}

void DogSceneSpawner::OnPrepareToSave() {
    if (DogActor* actor = _spawnedActor.Get()) actor->SyncTransformToService();
}

void DogSceneSpawner::OnDogStateChanged(DogState) { RefreshActor(); }

void DogSceneSpawner::OnDogTransformChanged(SceneNames scene, engine::Vector3, engine::Vector3) {
    GameController* controller = LiveController();
    // A dog already standing here is left alone, so reports of its movement do not set it back to
    // a spawn pose.
    if (controller && scene == controller->Scene() && !_spawnedActor.Get()) RefreshActor();
}

void DogSceneSpawner::RemoveActor() {
    if (DogActor* actor = _spawnedActor.Get()) engine::Destroy(actor->gameObject());
    // Dropped at once rather than left to the destruction, so the next refresh starts from no
    // actor.
    _spawnedActor = nullptr;
}

// Can be repeated freely: an existing actor is reused, and a dog that no longer belongs here is
// removed. The conditions are checked anew on each call, so handlers need not say what changed.
void DogSceneSpawner::RefreshActor() {
    DogService* service = DogService::Instance();
    engine::Vector3 position;
    engine::Vector3 rotation;
    if (!service || !LiveController() || !service->IsSystemEnabled() || !TryBuildSpawnPose(position, rotation)) {
        RemoveActor();
        return;
    }
    // Has to be read before EnsureActorExists, which fills the reference and would make a new dog
    // look like an old one.
    const bool wasMissing = !_spawnedActor.Get() || _placeAsNew;
    EnsureActorExists(position, rotation);
    DogActor* actor = _spawnedActor.Get();
    if (!actor) return;
    // Covers a dog made after the load's own frame but before the delayed refresh, which the frame
    // comparison in OnLoadSave cannot see.
    if (wasMissing && _isLoadRefreshPending) _isActorCreatedByLoad = true;
    if (wasMissing) _actorCreatedFrame = engine::Time::frameCount();
    const DogState state = service->State();
    // A following dog already on the scene keeps its place; it walks after the player.
    if (state != DogState::Following || wasMissing) {
        actor->ApplyPose(position, rotation);
        // Its record names this scene at once, before it has moved a step.
        if (state == DogState::Following) actor->SyncTransformToService();
    }
    actor->Bind();
    // The state is asked for again instead of using the copy above, so a change during posing or
    // binding is not overwritten by the older value.
    actor->ApplyState(service->State());
}

// False means that the dog has no place in this scene, and RefreshActor then removes it. A dog
// waiting in another scene ends here, for instance.
bool DogSceneSpawner::TryBuildSpawnPose(engine::Vector3& position, engine::Vector3& rotation) {
    position = {};
    rotation = {};
    DogService* service = DogService::Instance();
    if (!service || !service->IsSystemEnabled() || !service->Data() || !service->Config()) return false;
    GameController* controller = LiveController();
    if (!controller) return false;
    const SceneNames scene = controller->Scene();
    const DogConfig& config = *service->Config();
    const DogSaveData& data = *service->Data();
    switch (service->State()) {
        case DogState::AvailableUntamed:
            // There is no fallback for the untamed dog: without its anchor it does not appear,
            // even in the start scene.
            return scene == config.StartScene && TryGetAnchorPose(DogSpawnAnchorType::UntamedStart, position, rotation);
        case DogState::Following:
            // An anchor placed in the scene wins over the spot near the player.
            if (TryGetAnchorPose(DogSpawnAnchorType::RuntimeSpawn, position, rotation)) {
                DebugLog("Using runtime spawn anchor for following. Position=" + Text(position) +
                         ", Rotation=" + Text(rotation) + ".");
                return true;
            }
            DebugLog("Runtime spawn anchor not found. Falling back to follow pose near player.");
            return TryGetFollowPoseFromPlayer(position, rotation);
        case DogState::Waiting:
        case DogState::Exhausted: {
            // Waiting and exhausted dogs have separate records, so one pose is never used for the
            // other state.
            const DogLocationData& location =
                service->State() == DogState::Waiting ? data.WaitingLocation : data.ExhaustedLocation;
            if (!location.HasValue || location.Scene != scene) return false;
            position = location.Position.ToVector3();
            rotation = location.Rotation.ToVector3();
            return true;
        }
        default:
            return false;
    }
}

// The first anchor of the type wins and further ones are ignored. When none matches, the pose
// passed in stays unchanged.
bool DogSceneSpawner::TryGetAnchorPose(DogSpawnAnchorType type, engine::Vector3& position, engine::Vector3& rotation) {
    const std::vector<DogSpawnAnchor*> anchors = gameObject()->world().FindObjectsOfType<DogSpawnAnchor>(true);
    for (DogSpawnAnchor* anchor : anchors) {
        if (anchor->AnchorType() != type) continue;
        position = anchor->AnchorTransform()->position();
        rotation = anchor->AnchorTransform()->eulerAngles();
        DebugLog(engine::Format("Found anchor of type {0} on object '{1}'. Position={2}, Rotation={3}. Total matches on "
                                "scene={4}.",
                                std::string(engine::EnumName(type)), anchor->gameObject()->name, Text(position),
                                Text(rotation), 1));
        return true;
    }
    DebugLog(engine::Format("Anchor of type {0} was not found. Total DogSpawnAnchor count on scene={1}.",
                            std::string(engine::EnumName(type)), static_cast<int>(anchors.size())));
    return false;
}

// Tries the nav mesh, then the ground below, and otherwise keeps the raw spot, so it fails just
// when there is no player. The rotation is the player's in each case.
bool DogSceneSpawner::TryGetFollowPoseFromPlayer(engine::Vector3& position, engine::Vector3& rotation) {
    PlayerManager* player = PlayerManager::Instance();
    if (!player || player->IsDestroyed()) return false;
    const DogService* service = DogService::Instance();
    const DogConfig* config = service ? service->Config() : nullptr;
    const engine::Transform* t = player->transform();
    // The offset turns with the player: with (0, 0, -2) and an unscaled player facing +X, the spot
    // lies 2 units towards -X, behind the player.
    const engine::Vector3 desired = t->TransformPoint(config ? config->FollowSceneSpawnOffset : engine::Vector3{});
    rotation = t->eulerAngles();
    position = desired;
    // Without settings there is no sample radius or ray length to search with, so the player's own
    // position is used.
    if (!config) return true;
    engine::NavMeshHit navHit;
    if (engine::NavMesh::SamplePosition(desired, navHit, config->NavMeshTargetSampleRadius, engine::NavMesh::AllAreas)) {
        position = navHit.position;
        DebugLog("Follow fallback pose resolved via NavMesh near player. Desired=" + Text(desired) +
                 ", Result=" + Text(position) + ", Rotation=" + Text(rotation) + ".");
        return true;
    }
    engine::RaycastHit groundHit;
    // The ray starts above the spot, so ground somewhat higher than it is found too. With a height
    // of 2 and a distance of 5 it searches from 2 above to 3 below. Triggers are ignored, as they
    // are volumes and not ground.
    if (engine::Physics::Raycast(desired + engine::Vector3{0, 1, 0} * config->GroundRaycastHeight, {0, -1, 0}, groundHit,
                                 config->GroundRaycastDistance, config->GroundMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        position = groundHit.point;
        DebugLog("Follow fallback pose resolved via ground raycast near player. Desired=" + Text(desired) +
                 ", Result=" + Text(position) + ", Rotation=" + Text(rotation) + ".");
    }
    DebugLog("Follow fallback pose resolved without anchor. Position=" + Text(position) + ", Rotation=" + Text(rotation) +
             ".");
    return true;
}

void DogSceneSpawner::EnsureActorExists(engine::Vector3 position, engine::Vector3 rotation) {
    // An existing dog keeps its place here; moving it is up to RefreshActor.
    if (_spawnedActor.Get()) return;
    const DogService* service = DogService::Instance();
    const DogConfig* config = service ? service->Config() : nullptr;
    if (!config || config->ActorTemplate.empty()) return;
    engine::Transform* parent = _actorParent.Get() ? _actorParent.Get() : transform();
    engine::GameObject* go = engine::Instantiate(config->ActorTemplate, position, parent);
    if (!go) return;
    // Instantiate got no rotation, so it is set here, together with the position, in world space.
    go->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(rotation));
    go->name = config->ActorTemplate + " (Runtime)";
    DogActor* actor = go->GetComponent<DogActor>();
    if (!actor) {
        engine::Log::Warning("[DogSceneSpawner] the dog template " + config->ActorTemplate + " carries no DogActor");
        // The copy goes at once and the reference stays empty, so a later refresh tries the
        // template again.
        engine::DestroyImmediate(go);
        return;
    }
    _spawnedActor = actor;
}

void DogSceneSpawner::DebugLog(const std::string& message) const {
    // Callers build their text before this check, so debug mode decides what is logged, not what
    // is formatted.
    if (!_isDebugMode) return;
    const GameController* controller = GameController::Instance();
    const DogService* service = DogService::Instance();
    engine::Log::Info(engine::Format("[DogSceneSpawner] Scene={0} | State={1} | {2}",
                                     controller ? std::string(engine::EnumName(controller->Scene())) : std::string(),
                                     service ? std::string(engine::EnumName(service->State())) : std::string(),
                                     message));
}

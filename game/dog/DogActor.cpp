/*
 * Moves the dog's transform to a given pose at once, and reports its present pose and scene to the
 * dog service.
 */
#include "game/dog/DogActor.h"

#include "engine/core/Transform.h"
#include "game/dog/DogService.h"
#include "game/shell/scenes/GameController.h"

void DogActor::ApplyPose(engine::Vector3 position, engine::Vector3 eulerRotation) {
    engine::Transform* t = transform();
    t->SetPosition(position);
    t->SetEulerAngles(eulerRotation);
}

void DogActor::SyncTransformToService() {
    DogService* service = DogService::Instance();
    GameController* controller = GameController::Instance();
    // The controller instance can still be there after it is destroyed, so both are tested; then
    // nothing is reported.
    if (!service || !controller || controller->IsDestroyed()) return;
    const engine::Transform* t = transform();
    service->SetTransformAndScene(controller->Scene(), t->position(), t->eulerAngles());
}

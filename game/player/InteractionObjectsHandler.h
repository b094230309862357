#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class InteractionStateObject;
class SaveData;

// The one-way objects of one gameplay scene (tanks filled, ...): their flags go into the active
// slot, under the scene, before every save, and come back from it after a load, matched by each
// object's save identifier.
class InteractionObjectsHandler : public engine::Behaviour {
public:
    // Scene set-up; empty entries are allowed and skipped.
    void SetObjects(const std::vector<InteractionStateObject*>& objects);
    const std::vector<engine::Ref<InteractionStateObject>>& Objects() const { return _objects; }

    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);

    std::vector<engine::Ref<InteractionStateObject>> _objects;
};

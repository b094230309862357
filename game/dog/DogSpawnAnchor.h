#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/storage/EnumTraits.h"

// What a dog spawn point is for.
enum class DogSpawnAnchorType {
    // Where the untamed dog lies on its start scene.
    UntamedStart = 0,
    // Where a following dog enters a scene.
    RuntimeSpawn = 1,
};
ENGINE_ENUM_NAMES(DogSpawnAnchorType, UntamedStart, RuntimeSpawn)

// A fixed spawn point of the dog, placed in the scenes.
class DogSpawnAnchor : public engine::Behaviour {
public:
    DogSpawnAnchorType AnchorType() const { return _anchorType; }
    engine::Transform* AnchorTransform() const { return const_cast<DogSpawnAnchor*>(this)->transform(); }
    void SetAnchorType(DogSpawnAnchorType type) { _anchorType = type; }

private:
    DogSpawnAnchorType _anchorType = DogSpawnAnchorType::UntamedStart;
};

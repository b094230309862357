#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/shell/SingletonInstances.h"
#include "game/world/WorldPrefabs.h"
#include "support/TestWorld.h"

namespace kvtest {

// A world with the survival world's prefabs, cleared of singletons after each test.
class SurvivalWorldTest : public WorldTest {
protected:
    SurvivalWorldTest() {
        if (!engine::PrefabRegistry::Has("Bonfire")) RegisterWorldPrefabs();
    }
    ~SurvivalWorldTest() override {
        world.reset();
        SingletonInstances::ClearAll();
    }

    // A fire at `position` from the prefab, with its warm zone's trigger.
    engine::GameObject* MakeFire(engine::Vector3 position, float temperature, float health = 480.0f) {
        return engine::Instantiate("Bonfire", position, nullptr,
                                   engine::Json::Object({{"temperature", temperature}, {"health", health}}));
    }
    static engine::Collider& ZoneOf(engine::GameObject* fire) {
        return *fire->transform()->Find("WarmZone")->gameObject()->GetComponent<engine::Collider>();
    }
    static engine::Collider& TriggerOf(engine::GameObject* object) {
        for (auto* c : object->GetComponents<engine::Collider>())
            if (c->isTrigger()) return *c;
        throw std::logic_error("no trigger");
    }
};

}  // namespace kvtest

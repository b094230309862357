#pragma once
#include "engine/core/Transform.h"
#include "game/shell/SingletonBehaviour.h"

// A service that lives for the whole process: on registering it leaves its parent (keeping its
// place in the world) and survives scene loads. A copy placed in a later scene destroys itself.
// Overrides of AfterInit call this one first.
template <class T>
class SingletonBehaviourDontDestroy : public SingletonBehaviour<T> {
protected:
    SingletonBehaviourDontDestroy() = default;

    void AfterInit() override {
        engine::GameObject* go = this->gameObject();
        go->transform()->SetParent(nullptr, true);
        go->world().DontDestroyOnLoad(go);
    }
};

#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/difficulty/Difficulties.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class SaveData;

// A column of smoke over a container the story sends the player to. It shows in story mode and
// goes out for good once the player walks into it, or at once in free play; the slot's quest
// record keeps that, and a load of a slot that cleared it keeps it out.
class ContainerSmoke : public engine::Behaviour {
public:
    void SetFx(engine::GameObject* fx);
    engine::GameObject* Fx() const { return _fx.Get(); }

    void OnSetPlaymode(Playmodes playmode);
    void OnLoadSave(SaveData& data);
    void OnTriggerEnter(engine::Collider& other) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void Clear();

    engine::Ref<engine::GameObject> _fx;
};

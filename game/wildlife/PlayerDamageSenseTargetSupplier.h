#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/wildlife/DamageSenseTargetSupplier.h"

class AIController;
class AnimalConfig;

// Who is after the player: an animal that bit him or that chose him as its prey, or something
// else that struck him. It tells the rest of the game when an attacker is set (every renewal
// again) and when the threat is over: the attacking animal died, nothing renewed it for a few
// seconds, or the sense was switched off. The player hub reads whether an attack is under way.
class PlayerDamageSenseTargetSupplier : public DamageSenseTargetSupplier {
public:
    // The attacking animal's species, or none when the attacker is no animal.
    static inline engine::Event<const AnimalConfig*> OnSetAttacker;
    // Just before OnSetAttacker: the attacking animal, or none.
    static inline engine::Event<AIController*> OnSetAnimalAttackerController;
    static inline engine::Event<> OnClearAttacker;

    void SetAttacker(engine::GameObject* attacker) override;
    void ClearAttacker() override;
    AIController* CurrentAnimalAttacker() const;

    // The animal controller on the object, else on a parent, else on a child; none for none.
    static AIController* GetAnimalController(engine::GameObject* object);

    // Lets screens that only read the flag be shown an attack without an attacker.
    void SetAttacked(bool attacked) { SetAttackedFlag(attacked); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsCurrentAttacker(const AIController* animal) const;
    void OnAnimalAttackerDeath(AIController* attacker);
    void OnAnyAnimalDeath(AIController* attacker);
    void WatchAnimal(AIController* animal);

    engine::Ref<AIController> _currentAnimalAttacker;
    engine::Ref<AIController> _watchedAnimal;
};

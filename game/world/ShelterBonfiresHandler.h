#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Bonfire;

// On a shelter's trigger: remembers every bonfire whose warm zone has reached it (each once, never
// forgotten) and answers the most burn time left among them.
class ShelterBonfiresHandler : public engine::Behaviour {
public:
    // Burn minutes left of the remembered fire that has the most; 0 with none.
    float GetMaxWarmTime() const;
    bool IsReadyToUse() const { return GetMaxWarmTime() > 0.0f; }
    void Remember(Bonfire* bonfire);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    std::vector<engine::Ref<Bonfire>> _bonfires;
};

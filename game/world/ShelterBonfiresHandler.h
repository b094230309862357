#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Bonfire;

// On a shelter's warmth box: remembers every bonfire whose warm zone has reached the box (each
// once, never forgotten) and answers the most burn time left among them. Two trigger volumes
// never meet in the physics, so the box asks the physics for the warm zones it overlaps when it
// is asked; fires stand still, so a zone that overlaps it now is one that reached it.
class ShelterBonfiresHandler : public engine::Behaviour {
public:
    // Burn minutes left of the remembered fire that has the most; 0 with none.
    float GetMaxWarmTime();
    bool IsReadyToUse() { return GetMaxWarmTime() > 0.0f; }
    void Remember(Bonfire* bonfire);

private:
    // Remembers the fires of the warm zones the box overlaps now.
    void FindWarmZones();

    std::vector<engine::Ref<Bonfire>> _bonfires;
};

#pragma once
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AIController;
class VehicleDriverMode;

namespace engine {
class Rigidbody;
struct Collision;
}

// A driven vehicle running into an animal hurts it: on a collision start of the vehicle's body,
// when the player drives it at a brisk walk or faster, the animal behind the hit zone it touched
// takes one blow with the player as the attacker, at most once per cooldown however many of its
// zones the body meets.
class VehicleAnimalDamage : public engine::Behaviour {
public:
    void SetDamage(float damage);         // not below 0
    void SetMinDamageSpeed(float speed);  // m/s, not below 0
    void SetDamageCooldown(float seconds);  // not below 0
    void SetDriverMode(VehicleDriverMode* mode);
    float Damage() const { return _vehicleAnimalDamage; }
    float MinDamageSpeed() const { return _minDamageSpeed; }
    float DamageCooldown() const { return _damageCooldown; }
    // Animals waiting out their cooldown.
    int TrackedAnimals() const { return static_cast<int>(_nextDamageTimeByAnimal.size()); }
    // Hits dealt since the vehicle was made.
    int HitsDealt() const { return _hitsDealt; }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void ForgetGoneAnimals();

    float _vehicleAnimalDamage = 30;
    float _minDamageSpeed = 3;
    float _damageCooldown = 1;
    std::vector<std::pair<engine::Ref<AIController>, double>> _nextDamageTimeByAnimal;
    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<engine::Rigidbody> _rigidbody;
    int _hitsDealt = 0;
};

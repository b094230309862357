/*
 * Turns a collision of the driven vehicle with an animal into one wildlife hit credited to the
 * player. OnCollisionEnter first checks that this vehicle is the active one, is being driven and
 * is fast enough, then climbs from the touched collider to its hit zone and on to the animal's
 * controller. A list pairing animals with the time of their next allowed hit is shared between
 * calls and cleared of dead or vanished animals before it is searched.
 */
#include "game/vehicles/VehicleAnimalDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/player/PlayerManager.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/HitData.h"

namespace {
// Negative values become 0, while NaN and infinity give the fallback: SetDamage(-5) stores 0,
// SetDamage(NaN) stores 30.
float NotNegative(float v, float fallback) { return std::isfinite(v) ? std::max(0.0f, v) : fallback; }
}  // namespace

void VehicleAnimalDamage::SetDamage(float damage) { _vehicleAnimalDamage = NotNegative(damage, 30); }
void VehicleAnimalDamage::SetMinDamageSpeed(float speed) { _minDamageSpeed = NotNegative(speed, 3); }
void VehicleAnimalDamage::SetDamageCooldown(float seconds) { _damageCooldown = NotNegative(seconds, 1); }
void VehicleAnimalDamage::SetDriverMode(VehicleDriverMode* mode) { _driverMode = mode; }

void VehicleAnimalDamage::Awake() {
    // A mode set beforehand wins; then parents are searched before children.
    if (!_driverMode.Get()) _driverMode = GetComponentInParent<VehicleDriverMode>(true);
    if (!_driverMode.Get()) _driverMode = GetComponentInChildren<VehicleDriverMode>(true);
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void VehicleAnimalDamage::ForgetGoneAnimals() {
    std::erase_if(_nextDamageTimeByAnimal, [](const auto& entry) {
        const AIController* animal = entry.first.Get();
        return !animal || !animal->IsAlive();
    });
}

void VehicleAnimalDamage::OnCollisionEnter(const engine::Collision& collision) {
    PlayerManager* player = PlayerManager::Instance();
    const VehicleDriverMode* mode = _driverMode.Get();
    const engine::Rigidbody* body = _rigidbody.Get();
    if (!player || !mode || mode != VehicleDriverMode::CurrentActiveMode() || !mode->IsDriving() || !body) return;
    // A speed equal to the minimum still hurts.
    if (body->velocity().magnitude() < _minDamageSpeed) return;

    engine::Collider* other = collision.collider;
    if (!other || other->IsDestroyed()) return;
    auto* zone = other->GetComponentInParent<AIHittableCollider>();
    AIController* animal = zone ? zone->GetComponentInParent<AIController>() : nullptr;
    if (!animal || !animal->IsAlive()) return;

    // Must run before the search below, since erasing from the vector would invalidate the found
    // iterator.
    ForgetGoneAnimals();
    const double now = engine::Time::timeAsDouble();
    auto entry = std::find_if(_nextDamageTimeByAnimal.begin(), _nextDamageTimeByAnimal.end(),
                              [animal](const auto& e) { return e.first.Get() == animal; });
    // With a cooldown of 1, a hit at 10.0 stores 11.0: a touch at 10.4 is dropped, one at 11.0
    // counts.
    if (entry != _nextDamageTimeByAnimal.end() && now < entry->second) return;

    const engine::Vector3 point =
        collision.contacts.empty() ? other->ClosestPoint(transform()->position()) : collision.contacts.front().point;
    HitData hit(player->gameObject(), point, _vehicleAnimalDamage);
    zone->Hit(hit);
    ++_hitsDealt;
    // An expired entry is reused in place, so an animal has at most one.
    if (entry != _nextDamageTimeByAnimal.end())
        entry->second = now + _damageCooldown;
    else
        _nextDamageTimeByAnimal.emplace_back(engine::Ref<AIController>(animal), now + _damageCooldown);
}

/*
 * Files actors in a map from threat to a set ordered by serial number. Register and Unregister
 * change the map and raise OnChange, while GetActorsWithThreat returns a light range that walks
 * the live map and filters its keys as it goes. Removal leaves an emptied set in place, so the
 * walk has to step over empty sets.
 */
#include "game/wildlife/CombatActorRegistry.h"

#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/wildlife/AICombatActorSO.h"

namespace {

std::string ActorText(const ICombatActor* actor) {
    if (!actor) return "null";
    const engine::GameObject* go = actor->GetGameObject();
    if (go) return go->name;
    std::ostringstream text;
    text << "actor@" << static_cast<const void*>(actor);
    return text.str();
}

}  // namespace

// None and 0 differ for the callers: Register files both under 0, but Unregister searches the sets
// one by one when it gets none.
std::optional<float> CombatActorRegistry::ReadThreat(const ICombatActor* actor) {
    const AICombatActorSO* settings = actor->GetCombatActorSettings();
    if (!settings) return std::nullopt;
    // NaN compares false with every number, which would break the ordering the map's keys rely on.
    if (std::isnan(settings->Threat)) {
        engine::Log::Warning("[CombatActorRegistry] " + ActorText(actor) + ": threat is not a number, filed under 0");
        return 0.0f;
    }
    return settings->Threat;
}

// The set compares serials alone, so a key holding just the serial finds the entry; the pointer
// check then confirms it is this actor.
bool CombatActorRegistry::RemoveFrom(ActorSet& set, const ICombatActor* actor) {
    Entry key;
    key.serial = actor->_registrySerial;
    auto it = set.find(key);
    if (it == set.end() || it->actor != actor) return false;
    // This may release the last reference to the actor, so callers must not touch it afterwards.
    set.erase(it);
    return true;
}

void CombatActorRegistry::Register(ICombatActor* actor) {
    if (!actor) return;
    const float threat = ReadThreat(actor).value_or(0.0f);
    // Given once and kept after leaving, so an actor that registers again under the same threat
    // regains its old place in the order; 0 means never registered.
    if (actor->_registrySerial == 0) actor->_registrySerial = _nextSerial++;
    Entry entry;
    entry.serial = actor->_registrySerial;
    entry.actor = actor;
    if (const auto* object = dynamic_cast<const engine::Object*>(actor)) entry.keepActor = object->shared_from_this();
    if (const engine::GameObject* go = actor->GetGameObject()) entry.keepObject = go->shared_from_this();
    // The threat's first actor makes its set; an actor already there stays one entry.
    _combatActorsByThreat[threat].insert(std::move(entry));
    OnChange.Invoke();
}

void CombatActorRegistry::Unregister(ICombatActor* actor) {
    if (!actor) return;
    if (std::optional<float> threat = ReadThreat(actor)) {
        auto it = _combatActorsByThreat.find(*threat);
        if (it != _combatActorsByThreat.end() && RemoveFrom(it->second, actor)) OnChange.Invoke();
        return;
    }
    // Without settings the key is unknown, so the sets are searched in turn; the return after a
    // removal ends the walk.
    for (auto& [key, set] : _combatActorsByThreat) {
        if (RemoveFrom(set, actor)) {
            OnChange.Invoke();
            return;
        }
    }
    engine::Log::Warning("Can't unregister actor which is not registered and threat unknown. Actor " + ActorText(actor));
}

bool CombatActorRegistry::Contains(const ICombatActor* actor) const {
    if (!actor || actor->_registrySerial == 0) return false;
    for (const auto& [key, set] : _combatActorsByThreat) {
        Entry probe;
        probe.serial = actor->_registrySerial;
        auto it = set.find(probe);
        if (it != set.end() && it->actor == actor) return true;
    }
    return false;
}

std::vector<float> CombatActorRegistry::Threats() const {
    std::vector<float> keys;
    for (const auto& [key, set] : _combatActorsByThreat) keys.push_back(key);
    return keys;
}

engine::Json CombatActorRegistry::Describe() const {
    engine::Json list = engine::Json::Array();
    for (const auto& [key, set] : _combatActorsByThreat) {
        engine::Json names = engine::Json::Array();
        for (const Entry& e : set) names.PushBack(ActorText(e.actor));
        list.PushBack(engine::Json::Object({{"threat", key}, {"actors", std::move(names)}}));
    }
    return list;
}

CombatActorRegistry::ActorRange CombatActorRegistry::GetActorsWithThreat(float threat, Comparator comparator) const {
    const auto value = static_cast<std::int32_t>(comparator);
    // An enum can hold a value outside its named ones, hence the check on the number. The empty
    // range returned has no map, so its begin equals its end.
    if (value < static_cast<std::int32_t>(Comparator::Less) || value > static_cast<std::int32_t>(Comparator::NotEqual)) {
        engine::Log::Warning("[CombatActorRegistry] comparator out of range: " + std::to_string(value));
        return ActorRange();
    }
    return ActorRange(&_combatActorsByThreat, threat, comparator);
}

// Keys are compared exactly, with no tolerance: 0.3 and 0.30001 are different threats.
bool CombatActorRegistry::ActorRange::Matches(float key) const {
    switch (_comparator) {
        case Comparator::Less: return key < _threat;
        case Comparator::LessOrEqual: return key <= _threat;
        case Comparator::Equal: return key == _threat;
        case Comparator::MoreOrEqual: return key >= _threat;
        case Comparator::More: return key > _threat;
        case Comparator::NotEqual: return key != _threat;
    }
    return false;
}

CombatActorRegistry::ActorRange::iterator CombatActorRegistry::ActorRange::begin() const {
    if (!_map) return iterator();
    // The iterator keeps a pointer to this range, so the range must outlive it.
    return iterator(this, _map->begin(), _map->end());
}

CombatActorRegistry::ActorRange::iterator CombatActorRegistry::ActorRange::end() const {
    if (!_map) return iterator();
    return iterator(this, _map->end(), _map->end());
}

CombatActorRegistry::ActorRange::iterator::iterator(const ActorRange* range, ThreatMap::const_iterator outer,
                                                    ThreatMap::const_iterator end)
    : _range(range), _outer(outer), _end(end) {
    if (_outer != _end) _inner = _outer->second.begin();
    SkipToMatch();
}

// Stays put on an actor in a matching set, otherwise moves on to the next one or the end. With
// keys 0 (two actors), 1 (emptied) and 3 (one actor) and a range of more than 0, it passes 0 as no
// match and 1 as empty, and stops at 3.
void CombatActorRegistry::ActorRange::iterator::SkipToMatch() {
    while (_outer != _end && (!_range->Matches(_outer->first) || _inner == _outer->second.end())) {
        ++_outer;
        if (_outer != _end) _inner = _outer->second.begin();
    }
}

CombatActorRegistry::ActorRange::iterator& CombatActorRegistry::ActorRange::iterator::operator++() {
    ++_inner;
    SkipToMatch();
    return *this;
}

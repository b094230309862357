#pragma once
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "game/shell/SingletonBehaviour.h"
#include "game/wildlife/AITypes.h"
#include "game/wildlife/ICombatActor.h"

// Who can fight whom in a gameplay scene, grouped by threat (ascending) and, inside one threat, by
// the order in which the actors first registered. Animals ask it for the actors above, below or at
// their own threat to find what to fear and what to hunt.
//
// The registry keeps each member's component and object in memory until it leaves, so an actor
// whose object was destroyed while registered still has its place and can still be removed.
class CombatActorRegistry : public SingletonBehaviour<CombatActorRegistry> {
    struct Entry {
        std::uint64_t serial = 0;
        ICombatActor* actor = nullptr;
        std::shared_ptr<const void> keepActor;
        std::shared_ptr<const void> keepObject;
    };
    struct BySerial {
        bool operator()(const Entry& a, const Entry& b) const { return a.serial < b.serial; }
    };
    using ActorSet = std::set<Entry, BySerial>;
    using ThreatMap = std::map<float, ActorSet>;

public:
    // Raised on every registration (also of an actor already present) and on every removal.
    static inline engine::Event<> OnChange;

    // The actors whose threat key stands in the relation to a threat, in ascending key order and
    // registration order inside a key. It reads the registry while it is walked: nobody may
    // register or unregister meanwhile.
    class ActorRange {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = ICombatActor*;
            using difference_type = std::ptrdiff_t;
            using pointer = ICombatActor* const*;
            using reference = ICombatActor*;

            iterator() = default;
            ICombatActor* operator*() const { return _inner->actor; }
            iterator& operator++();
            iterator operator++(int) {
                iterator copy = *this;
                ++*this;
                return copy;
            }
            bool operator==(const iterator& other) const {
                return _outer == other._outer && (_outer == _end || _inner == other._inner);
            }

        private:
            friend class ActorRange;
            iterator(const ActorRange* range, ThreatMap::const_iterator outer, ThreatMap::const_iterator end);
            void SkipToMatch();

            const ActorRange* _range = nullptr;
            ThreatMap::const_iterator _outer{};
            ThreatMap::const_iterator _end{};
            ActorSet::const_iterator _inner{};
        };

        iterator begin() const;
        iterator end() const;
        bool empty() const { return begin() == end(); }

    private:
        friend class CombatActorRegistry;
        ActorRange() = default;
        ActorRange(const ThreatMap* map, float threat, Comparator comparator)
            : _map(map), _threat(threat), _comparator(comparator) {}
        bool Matches(float key) const;

        const ThreatMap* _map = nullptr;
        float _threat = 0.0f;
        Comparator _comparator = Comparator::Equal;
    };

    void Register(ICombatActor* actor);
    void Unregister(ICombatActor* actor);
    // A comparator outside the enumeration is refused with a warning and yields nothing.
    ActorRange GetActorsWithThreat(float threat, Comparator comparator) const;

    bool Contains(const ICombatActor* actor) const;
    // Threat keys in ascending order, emptied ones included.
    std::vector<float> Threats() const;
    // What scene dumps show: each threat with the names of its actors, in order.
    engine::Json Describe() const;

private:
    // The threat an actor is filed under, none when its settings are missing; a threat that is
    // not a number is filed under 0 with a warning.
    static std::optional<float> ReadThreat(const ICombatActor* actor);
    static bool RemoveFrom(ActorSet& set, const ICombatActor* actor);

    ThreatMap _combatActorsByThreat;
    static inline std::uint64_t _nextSerial = 1;
};

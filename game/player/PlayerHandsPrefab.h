#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class PlayerHandsView;

// The sleeve colours of the arms: the default ones and one per body cloth that has its own, from
// content/settings/HandsSleeves.json.
struct HandsSleevesSettings {
    struct Shirt {
        std::string Cloth;
        std::string Sleeves;
        template <class A>
        void Serialize(A& a) {
            a("Cloth", Cloth);
            a("Sleeves", Sleeves);
        }
    };
    std::string DefaultSleeves = "#5B4C3C";
    std::vector<Shirt> Shirts;
    static HandsSleevesSettings Load();
    template <class A>
    void Serialize(A& a) {
        a("DefaultSleeves", DefaultSleeves);
        a("Shirts", Shirts);
    }
};

// Builds the first-person arms under `parent` (the hands camera's object): the "PlayerHands"
// model with its animator, a model per tool and weapon in the right fist (content/models/Hands*),
// the bow's preloaded arrow, the muzzle flashes, the torch with its flame, bar and light, all on
// `layer`. Returns the view, wired.
PlayerHandsView* BuildPlayerHands(engine::GameObject* parent, int layer);

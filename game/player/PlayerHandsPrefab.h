#pragma once
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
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

// Builds the first-person arms under `parent`: the "PlayerHands" model with its animator, a model
// per tool and weapon in the right fist (content/models/Hands*), the bow's preloaded arrow, the
// muzzle flashes, the torch with its flame, bar and light, all on `layer`. `camera` is the camera
// that draws them (the parent's own when none is given). Returns the view, wired.
PlayerHandsView* BuildPlayerHands(engine::GameObject* parent, int layer, engine::Camera* camera = nullptr);

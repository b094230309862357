#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

// One pick-up template: a prefab of that name builds the item lying in the world. Items name
// theirs in `Item::CollectablePrefab`, which is how run-time pick-ups come back at a load; scenes
// place them by the same name.
struct CollectableTemplate {
    std::string Prefab;
    // The item's content name.
    std::string Item;
    // content/models/<Model>.json, built as the pick-up's visible child "Model".
    std::string Model;
    // "Physical" (a body that can fall and settle), "Static" (stays where it is put) or "Fish".
    std::string Kind = "Physical";
    // A clip under content/audio (without ".wav"); empty plays the shared collect sound.
    std::string Sound;
    int Quantity = 1;
    bool CanBeRestored = false;
    int HoursToRestore = 48;
    // The collider the player's look and pick-up reach for, about the object's origin.
    engine::Vector3 Size{0.4f, 0.2f, 0.4f};
    engine::Vector3 Center{0.0f, 0.1f, 0.0f};

    template <class A>
    void Serialize(A& a) {
        a("Prefab", Prefab);
        a("Item", Item);
        a("Model", Model);
        a("Kind", Kind);
        a("Sound", Sound);
        a("Quantity", Quantity);
        a("CanBeRestored", CanBeRestored);
        a("HoursToRestore", HoursToRestore);
        a("Size", Size);
        a("Center", Center);
        a.CheckRange("Quantity", Quantity, 1, 1000000, 1);
        a.CheckRange("HoursToRestore", HoursToRestore, 0, 1000000, 48);
    }
};

// content/settings/CollectableTemplates.json.
struct CollectableTemplates {
    std::vector<CollectableTemplate> Templates;

    static CollectableTemplates Load();

    template <class A>
    void Serialize(A& a) {
        a("Templates", Templates);
    }
};

// "CollectablesHandler" (values: "arrowPrefab"; its children are the scene's placed pick-ups, in
// order), "OutOfLevelDefender", and one prefab per pick-up template (values, all optional:
// "quantity", "canBeRestored", "hoursToRestore").
void RegisterCollectablePrefabs();

// The trigger around the player that outlines the pick-ups within `radius` metres.
void AddCollectableOutline(engine::GameObject* player, float radius = 2.5f);

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

// Moves its widget to another place while the inventory screen is open, and back when it closes:
// an overlay drawn over that screen (the tutorial's task line and skip button) would otherwise lie
// on the slots, titles and weight bars the lessons ask the player to use. A place is an anchor
// point of the parent and a position from it, as CreateWidget takes them.
class PlacedByInventory : public engine::Behaviour {
public:
    struct Place {
        engine::Vector2 anchor{0.5f, 0.5f};
        engine::Vector2 position{0, 0};
    };
    // The place on the game's own view is the widget's place when this is set.
    void SetInventoryPlace(Place place);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnOpenInventory();
    void OnCloseInventory();

    bool IsInInventoryPlace() const { return _inInventoryPlace; }

private:
    void Bind(bool on);
    void Apply(bool inventory);

    Place _viewPlace;
    Place _inventoryPlace;
    bool _hasPlaces = false;
    bool _bound = false;
    bool _inInventoryPlace = false;
};

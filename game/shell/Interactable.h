#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Outline.h"
#include "engine/storage/EnumTraits.h"
#include "game/shell/InteractionTypes.h"

// What kind of world object the player is looking at. Stored in scenes: values never change.
enum class InteractableTypes {
    Bonfire = 0,
    Bed = 1,
    Workbench = 2,
    Light = 3,
    Door = 4,
    Switch = 5,
    Container = 6,
    Guitar = 7,
    Hittable = 8,
    Note = 9,
    Bridge = 10,
    Vinyl = 11,
    Dog = 12,
    Vehicle = 13,
    WheelOfFortune = 14,
};
ENGINE_ENUM_NAMES(InteractableTypes, Bonfire, Bed, Workbench, Light, Door, Switch, Container,
                  Guitar, Hittable, Note, Bridge, Vinyl, Dog, Vehicle, WheelOfFortune)

// Anything the player can look at and use with the interaction button. Vision and the interaction
// button decide when to call these; the base answers with an empty name and ignores the calls, so
// an object only overrides what it reacts to.
class Interactable : public engine::Behaviour {
public:
    // The layer the interaction ray looks at; the player's prefab names it "Interactable".
    static constexpr int Layer = 10;
    InteractableTypes Type() const { return _type; }
    InteractionTypes InteractionType() const { return _interaction; }

    // The name shown while the player looks at the object, already localised.
    virtual std::string GetName() { return {}; }
    // The player's view has come to rest on the object.
    virtual void InitFocus() {}
    // The player's view has left it.
    virtual void LostFocus() {}
    // The player pressed the interaction button on it.
    virtual void Interact() {}

    // Scene and prefab set-up.
    void SetType(InteractableTypes type) { _type = type; }
    void SetInteractionType(InteractionTypes interaction) { _interaction = interaction; }
    void SetOutline(engine::Outline* outline) { _outline = outline; }
    engine::Outline* GetOutline() const { return _outline.Get(); }
    // The highlight on and off; nothing without an outline.
    void EnableOutline() {
        if (engine::Outline* outline = _outline.Get()) outline->SetEnabled(true);
    }
    void DisableOutline() {
        if (engine::Outline* outline = _outline.Get()) outline->SetEnabled(false);
    }

protected:
    Interactable() = default;

    InteractableTypes _type = InteractableTypes::Bonfire;
    InteractionTypes _interaction = InteractionTypes::Empty;
    engine::Ref<engine::Outline> _outline;
};

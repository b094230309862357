#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/shell/Interactable.h"
#include "game/wildlife/HitData.h"
#include "game/world/BreakableObjectSettings.h"

// An interactable that can take hits: trees, rocks, the animals' hit zones, the player. The base
// only passes each hit on to its listeners; subclasses add their own damage and death.
class Hittable : public Interactable {
public:
    // The localised name of the object's kind; empty without settings.
    std::string GetName() override;

    // Subclasses report their own death or destruction.
    virtual bool IsAlive() const { return _isAlive; }
    virtual void Hit(HitData& hitData);

    const BreakableObjectSettings* HitSettings() const { return _settings.get(); }
    void SetHitSettings(std::shared_ptr<const BreakableObjectSettings> settings) { _settings = std::move(settings); }

    bool HasHitListeners() const { return OnHit.HasListeners(); }

    engine::Event<HitData&> OnHit;

protected:
    Hittable() { _type = InteractableTypes::Hittable; }

    std::shared_ptr<const BreakableObjectSettings> _settings;

private:
    bool _isAlive = true;
};

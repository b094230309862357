/*
 * Reads the owning object's data, with fallback answers while there is no object, and adds a
 * component to the world's update list on request.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::RequestUpdates() {
    if ((frameHooks_ & kUpdateHook) || !gameObject_ || IsDestroyed()) return;
    // Set before registering, so that a repeated request returns above.
    frameHooks_ |= kUpdateHook;
    gameObject_->world().RegisterUpdate(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static because the function returns a reference.
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag : untagged;
}

}  // namespace engine

/*
 * Keeps a mark's icon, label and target together: Init picks the sprite and the target, and
 * Position then reads the target live while it exists.
 */
#include "game/ui/Marker.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Marker::SetParts(engine::Image* icon, engine::Text* distance) {
    _icon = icon;
    _distance = distance;
}

void Marker::Init(MarkerTypes type, engine::Transform* target) {
    _targetTransform = target;
    // A null target leaves the position remembered from an earlier Init.
    if (target) _lastTargetPos = target->position();
    const auto index = static_cast<size_t>(type);
    // The target is already stored here, so a kind without an icon still follows its place.
    if (index >= _iconsCollection.size()) {
        engine::Log::Warning("[Marker] no icon for " + std::string(engine::EnumName(type)) + "; the icon stays as it is");
        return;
    }
    if (engine::Image* icon = _icon.Get()) icon->SetSprite(_iconsCollection[index]);
}

engine::Vector2 Marker::Position() const {
    if (engine::Transform* target = _targetTransform.Get()) {
        const engine::Vector3 at = target->position();
        return {at.x, at.z};
    }
    return {_lastTargetPos.x, _lastTargetPos.z};
}

engine::Image* Marker::Image() const { return _icon.Get(); }
engine::Text* Marker::Distance() const { return _distance.Get(); }
engine::Transform* Marker::Target() const { return _targetTransform.Get(); }

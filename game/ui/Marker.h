#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/ui/PointerTypes.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// A navigation panel's mark of a place: an icon by kind, a distance label and the target. It
// remembers where the target stood when it was set, where a destroyed target's mark stays.
class Marker : public engine::Behaviour {
public:
    static constexpr const char* MeterPostfix = " M.";

    void SetParts(engine::Image* icon, engine::Text* distance);
    // Sprites addressed by MarkerTypes.
    void SetIcons(std::vector<std::string> icons) { _iconsCollection = std::move(icons); }

    // A kind past the icon list keeps the icon as it is, logged.
    void Init(MarkerTypes type, engine::Transform* target);

    // The target's world (x, z), or where it stood at Init once it is gone.
    engine::Vector2 Position() const;
    engine::Image* Image() const;
    engine::Text* Distance() const;
    engine::Transform* Target() const;

private:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _distance;
    std::vector<std::string> _iconsCollection;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Vector3 _lastTargetPos;
};

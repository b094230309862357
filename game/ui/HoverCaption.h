#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvents.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

// The name of a button drawn as a picture: a small dark caption over it, shown while the mouse
// rests on the button (a finger has no hover, so a press shows it too and the release hides it).
// The caption's text is the localised key, read when the caption is first shown.
class HoverCaption : public engine::Behaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    // Builds the caption on `button` (hidden) and the behaviour that shows it; `key` is the
    // localisation key of the name, `above` puts the caption over the button rather than under it.
    static HoverCaption* Add(engine::World& world, engine::GameObject* button, const std::string& key, bool above);

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override;

    void Show(bool on);
    bool IsShown() const;
    const std::string& Key() const { return _key; }

private:
    engine::Ref<engine::GameObject> _caption;
    engine::Ref<engine::Text> _text;
    std::string _key;
    bool _hovered = false;
};

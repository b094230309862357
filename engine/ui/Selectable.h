#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };

// Tints per state; the tint multiplies the target graphic's own colour.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // unscaled seconds
    bool operator==(const ColorBlock&) const = default;
};

// The base of controls: interactable (also gated by canvas groups), the pressed/hover state and
// the colour transition on a target graphic (the Graphic on the same object by default).
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;

    SelectableTransition transition() const { return transition_; }
    void SetTransition(SelectableTransition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);

    SelectionState currentSelectionState() const;
    // Held down by a pointer that went down on it (it stays held while the finger moves off).
    bool isPressed() const { return pressCount_ > 0 && IsInteractable(); }
    bool isPointerInside() const { return insideCount_ > 0; }

    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    Selectable() = default;
    // Re-applies the colour for the current state (instant = no fade).
    void ApplyState(bool instant);

private:
    bool interactable_ = true;
    mutable unsigned groupKey_ = 0;
    mutable bool groupInteractable_ = true;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    ColorBlock colors_{};
    Ref<Graphic> targetGraphic_;
    bool targetSet_ = false;
    int pressCount_ = 0;
    int insideCount_ = 0;
    bool selected_ = false;
    SelectionState appliedState_ = SelectionState::Normal;
    bool appliedValid_ = false;
};

}  // namespace engine

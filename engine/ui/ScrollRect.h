#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

// A scroll view: dragging (or the scroll wheel) moves the content rect inside the viewport.
// Clamped keeps the content covering the viewport; Elastic lets it go past and springs back;
// Unrestricted does neither. After a drag the content keeps moving with inertia.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const;
    void SetContent(RectTransform* rt);
    // The viewport (its own rect when unset).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    // The content's anchoredPosition.
    Vector2 contentPosition() const;
    void SetContentPosition(Vector2 p);
    // 0 = left/bottom edge of the content in view, 1 = right/top edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    // Raised with the normalized position whenever the content moves.
    Event<Vector2> onValueChanged;

    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    // How far the content is past the allowed range (zero when inside), in content units.
    Vector2 Overshoot(Vector2 position) const;
    Vector2 ClampPosition(Vector2 position) const;
    void MoveContent(Vector2 position);
    // Content and viewport extents in the viewport's local space.
    bool Bounds(Rect& viewRect, Rect& contentRect) const;

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Vector2 velocity_{};
    bool dragging_ = false;
    int dragPointer_ = -1;
    Vector2 pointerStartLocal_{};
    Vector2 contentStart_{};
    Vector2 prevPosition_{};
    Vector2 elasticVelocity_{};
};

}  // namespace engine

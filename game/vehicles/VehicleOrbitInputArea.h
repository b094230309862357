#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvents.h"

// The free part of the driving screen, behind its controls: a finger dragged over it turns the
// driving camera. One finger at a time; whether a finger may start is the screen's to say.
class VehicleOrbitInputArea : public engine::UIBehaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IDragHandler,
                              public engine::IInitializePotentialDragHandler {
public:
    static constexpr int kNoPointer = -2147483647 - 1;

    // The pointer id; the id and its movement since its last event, in pixels; the id.
    engine::Event<int> OnOrbitDragStarted;
    engine::Event<int, engine::Vector2> OnOrbitDragDelta;
    engine::Event<int> OnOrbitDragEnded;

    // Asked before a finger may start a drag; none lets every finger start.
    void SetDragStartValidator(std::function<bool(int)> validator) { _dragStartValidator = std::move(validator); }
    int ActivePointerId() const { return _activePointerId; }
    void ResetActivePointer() { _activePointerId = kNoPointer; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDisable() override { ResetActivePointer(); }

private:
    std::function<bool(int)> _dragStartValidator;
    int _activePointerId = kNoPointer;
};

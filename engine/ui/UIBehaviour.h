#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// Base of the widget components. It makes sure its object has a RectTransform, and tells the UI
// pass when the widget set changes so layouts and hit-test lists are rebuilt. Derived classes
// that override Awake, OnEnable, OnDisable or OnDestroy call the base version first.
class UIBehaviour : public Behaviour {
public:
    ~UIBehaviour() override;

    // The object's RectTransform; the object's Transform is replaced by one if it has none yet.
    RectTransform* rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    UIBehaviour();
    // Something changed for the next UI pass, which redoes only what the change can affect: a
    // rectangle or the widget set (the whole canvas is laid out again), a preferred size (the
    // widget's layout root), or only looks and places (the canvas is drawn again).
    void SetDirty() const;
    void SetLayoutDirty() const;
    void SetVisualDirty() const;
};

}  // namespace engine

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
    // Layout or looks changed: the next UI pass recomputes.
    void SetDirty() const;
};

}  // namespace engine

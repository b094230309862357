#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree. Nested groups multiply their alpha and AND their flags, up to
// and including a group that ignores its parents. interactable false makes every Selectable
// below non-interactable; blocksRaycasts false lets pointer hits pass through the subtree.
class CanvasGroup final : public UIBehaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v);

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of every enabled group on the object and above it.
    static State Resolve(const GameObject* go);

    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine

/*
 * Stores a group's fade and input flags and combines them along the parent chain. Each effective
 * change, and each enabling or disabling, reports to the UI pass through MarkGroupsChanged, since
 * it affects the widgets below and not just this object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInternal.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    a = Mathf::Clamp01(a);
    if (a == alpha_) return;
    alpha_ = a;
    uidetail::MarkGroupsChanged();
    SetVisualDirty();
}

void CanvasGroup::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    uidetail::MarkGroupsChanged();
    SetVisualDirty();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (v == blocksRaycasts_) return;
    blocksRaycasts_ = v;
    uidetail::MarkGroupsChanged();
    SetVisualDirty();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (v == ignoreParentGroups_) return;
    ignoreParentGroups_ = v;
    uidetail::MarkGroupsChanged();
    SetVisualDirty();
}

void CanvasGroup::OnEnable() {
    UIBehaviour::OnEnable();
    uidetail::MarkGroupsChanged();
}

void CanvasGroup::OnDisable() {
    UIBehaviour::OnDisable();
    uidetail::MarkGroupsChanged();
}

// Climbs from the object to the root: alpha 0.5 inside a group of 0.5 gives 0.25. A null object
// gives the defaults, fully opaque and interactive.
CanvasGroup::State CanvasGroup::Resolve(const GameObject* go) {
    State s;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha_;
            s.interactable = s.interactable && g->interactable_;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
            // Checked after this group's own values went in, so it still counts while the groups
            // above do not.
            if (g->ignoreParentGroups_) return s;
        }
    }
    return s;
}

}  // namespace engine

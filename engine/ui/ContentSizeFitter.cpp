/*
 * Resizes a widget to its minimum or preferred size, one axis at a time, and marks the layout
 * dirty when a mode changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (m == horizontalFit_) return;
    horizontalFit_ = m;
    SetLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (m == verticalFit_) return;
    verticalFit_ = m;
    SetLayoutDirty();
}

// Axis 0 is horizontal, anything else vertical. The size is measured now, so the children's sizes
// must already have been gathered.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = rectTransform();
    Axis a = axis == 0 ? Axis::Horizontal : Axis::Vertical;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, a) : LayoutUtility::GetPreferredSize(*rt, a);
    rt->SetSizeWithCurrentAnchors(a, size);
}

}  // namespace engine

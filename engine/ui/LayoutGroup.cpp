/*
 * Measures and places the children of layout groups, one axis at a time. CollectChildren picks the
 * children, CalcAlongAxis adds up their sizes into total_, and SetChildrenAlongAxis divides the
 * group's real size using those totals. For each axis the calls must come in that order, since the
 * last step trusts both children_ and total_. Positions run from the left or top edge.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

void LayoutGroup::SetPadding(RectOffset p) {
    if (p == padding_) return;
    padding_ = p;
    SetLayoutDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (a == childAlignment_) return;
    childAlignment_ = a;
    SetLayoutDirty();
}

void LayoutGroup::CollectChildren() {
    // Rebuilt from scratch in hierarchy order. The list holds plain pointers, so it must be
    // collected again after children are added, removed or switched off.
    children_.clear();
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt && LayoutUtility::TakesPartInLayout(*rt)) children_.push_back(rt);
    }
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    total_[axis] = {min, preferred, flexible};
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = Size(rectTransform()->rect(), axis);
    // Negative when the content doesn't fit, in which case centred content sticks out on both
    // sides. With size 200, padding 10 and 10, content 100 and a fraction of 0.5, the surplus is
    // 80 and the start 10 + 40 = 50.
    float surplus = available - required;
    float alignment = axis == 0 ? AnchorFractionX(childAlignment_) : AnchorFractionFromTop(childAlignment_);
    return (axis == 0 ? padding_.left : padding_.top) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (!child) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    if (!child) return;
    // Passes the child's present size back in, so that only its position and anchoring change.
    SetChildAlongAxis(child, axis, pos, Size(child->rect(), axis));
}

// --- rows and columns -------------------------------------------------------------------------

#define KV_SETTER(Name, field, Type)                    \
    void HorizontalOrVerticalLayoutGroup::Name(Type v) { \
        if (v == field) return;                         \
        field = v;                                      \
        SetLayoutDirty();                                     \
    }
KV_SETTER(SetSpacing, spacing_, float)
KV_SETTER(SetChildForceExpandWidth, forceExpand_[0], bool)
KV_SETTER(SetChildForceExpandHeight, forceExpand_[1], bool)
KV_SETTER(SetChildControlWidth, control_[0], bool)
KV_SETTER(SetChildControlHeight, control_[1], bool)
KV_SETTER(SetReverseArrangement, reverse_, bool)
#undef KV_SETTER

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    Axis a = axis == 0 ? Axis::Horizontal : Axis::Vertical;
    // Without size control the child's present size serves as both minimum and preferred.
    if (!control_[axis]) {
        min = Size(child->rect(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(*child, a);
        preferred = LayoutUtility::GetPreferredSize(*child, a);
        flexible = LayoutUtility::GetFlexibleSize(*child, a);
    }
    // This applies to uncontrolled children too: their cell grows, but they keep their own size
    // within it.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the group's direction: height for a row, width for a column.
    // Across, the largest child decides; along, sizes add up.
    bool alongOtherAxis = vertical_ != (axis == 1);
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added spacing after each child, but it belongs only between them. Children of 50
    // and 70 with spacing 10 and padding 20 give 20 + 60 + 80 - 10 = 150.
    if (!alongOtherAxis && !children_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // SetChildrenAlongAxis interpolates from minimum to preferred, so preferred must not be the
    // smaller.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = Size(rectTransform()->rect(), axis);
    float alignment = axis == 0 ? AnchorFractionX(childAlignment()) : AnchorFractionFromTop(childAlignment());
    bool alongOtherAxis = vertical_ != (axis == 1);
    // A copy, so that reversing leaves children_ in hierarchy order.
    std::vector<RectTransform*> order = children_;
    if (reverse_) std::reverse(order.begin(), order.end());
    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : order) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // A flexible child fills the room inside the padding, others stop at their preferred
            // size, and none goes below its minimum. With 180 inside, minimum 50 and preferred
            // 100, the result is 180 if flexible and 100 if not.
            float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - Size(child->rect(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float multiplier = 0;
    const Totals& t = total_[axis];
    float surplus = size - t.preferred;
    if (surplus > 0) {
        if (t.flexible == 0) {
            // Nobody takes the spare room, so the whole block is aligned. GetStartOffset adds the
            // padding itself, so it is taken off the total here.
            pos = GetStartOffset(axis, t.preferred - (axis == 0 ? padding().horizontal() : padding().vertical()));
        } else if (t.flexible > 0) {
            // Spare room per unit of flexibility: a surplus of 100 shared by children with 1 and 3
            // gives 25 a unit, so they grow by 25 and 75.
            multiplier = surplus / t.flexible;
        }
    }
    float minMaxLerp = 0;
    // When room is short, every child shrinks by the same fraction of its range: totals of 100 and
    // 200 in a size of 150 give 0.5. Below the total minimum it stays 0 and the children overflow.
    // The test avoids dividing by zero.
    if (t.min != t.preferred) minMaxLerp = Mathf::Clamp01((size - t.min) / (t.preferred - t.min));
    for (RectTransform* child : order) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * multiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child sits in its cell by the alignment: 60 wide in a cell of 100 at 0.5 is
            // moved by 20.
            float offsetInCell = (childSize - Size(child->rect(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so expanded cells keep their room.
        pos += childSize + spacing_;
    }
}

}  // namespace engine

/*
 * Stores per-widget size overrides and combines the sizes that all providers on a widget report.
 * The setters mark layout dirty on a real change. LayoutUtility's size queries go through
 * Property, which walks the widget's registered layout sources, and layout groups use the results
 * to size and place children.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInternal.h"

namespace engine {

#define KV_SETTER(Name, field, Type)   \
    void LayoutElement::Name(Type v) { \
        if (v == field) return;        \
        field = v;                     \
        SetLayoutDirty();                    \
    }
KV_SETTER(SetIgnoreLayout, ignoreLayout_, bool)
KV_SETTER(SetMinWidth, minWidth_, float)
KV_SETTER(SetMinHeight, minHeight_, float)
KV_SETTER(SetPreferredWidth, preferredWidth_, float)
KV_SETTER(SetPreferredHeight, preferredHeight_, float)
KV_SETTER(SetFlexibleWidth, flexibleWidth_, float)
KV_SETTER(SetFlexibleHeight, flexibleHeight_, float)
KV_SETTER(SetLayoutPriority, layoutPriority_, int)
#undef KV_SETTER

namespace {
bool Counts(ILayoutElement* e) {
    // A provider that is a Behaviour is heard only while active and enabled; any other kind always
    // counts.
    if (auto* b = dynamic_cast<Behaviour*>(e)) return b->isActiveAndEnabled();
    return true;
}

// The value of the highest-priority provider with an opinion; the largest among equals.
template <class F>
float Property(const RectTransform& rt, F&& get, float def) {
    float value = def;
    int best = -1000000;
    for (ILayoutElement* e : UiSlotsAccess::Get(rt).layoutSources) {
        if (!Counts(e)) continue;
        float v = get(e);
        // Skipped before priorities are compared, so a high-priority provider that sets only a
        // minimum doesn't hide another's preferred size.
        if (v < 0) continue;
        int prio = e->layoutPriority();
        // Priority beats size: 50 at priority 1 wins over 80 at priority 0, whatever their order.
        // With both at priority 0 the result is 80.
        if (prio > best) {
            best = prio;
            value = v;
        } else if (prio == best && v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, Axis axis) {
    if (axis == Axis::Horizontal) return Property(rt, [](ILayoutElement* e) { return e->minWidth(); }, 0);
    return Property(rt, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, Axis axis) {
    float pref = axis == Axis::Horizontal
                     ? Property(rt, [](ILayoutElement* e) { return e->preferredWidth(); }, 0)
                     : Property(rt, [](ILayoutElement* e) { return e->preferredHeight(); }, 0);
    // Minimum and preferred may come from different providers: a minimum of 100 from one and a
    // preferred 60 from another give 100.
    return std::max(pref, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, Axis axis) {
    if (axis == Axis::Horizontal) return Property(rt, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0);
    return Property(rt, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& rt) {
    if (!rt.gameObject()->activeInHierarchy()) return false;
    LayoutElement* le = UiSlotsAccess::Get(rt).element;
    // A disabled LayoutElement can't take its widget out of layout.
    return !(le && le->isActiveAndEnabled() && le->ignoreLayout());
}

}  // namespace engine

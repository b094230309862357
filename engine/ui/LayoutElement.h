#pragma once
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// What a widget tells layout groups and size fitters about the size it wants. A negative value
// means "no opinion". Providers on one object are combined: the highest priority with an opinion
// wins, and among equal priorities the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const { return 0; }
};

// Overrides the sizes a layout group gives this widget, or takes it out of layout.
class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float v);
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v);
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v);
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v);
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v);
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v);
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v);

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

class RectTransform;

// Combined layout sizes of a widget from all its providers.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rt, Axis axis);
    static float GetPreferredSize(const RectTransform& rt, Axis axis);  // at least the min size
    static float GetFlexibleSize(const RectTransform& rt, Axis axis);
    // Whether a layout group places this child (active, and not ignoreLayout).
    static bool TakesPartInLayout(const RectTransform& rt);
};

}  // namespace engine

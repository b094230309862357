#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sizes its own widget to the min or preferred size of what is on it (a layout group, a text),
// keeping the anchors; the pivot says which way it grows.
class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode m);

    // Applies the fit along one axis now (the UI pass calls it between the sweeps).
    void Fit(int axis);

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine

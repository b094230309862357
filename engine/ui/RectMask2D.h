#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips the widgets below to this widget's rectangle: outside it they are neither drawn (the
// draw list carries the clip rectangle) nor hit by the pointer. Scroll view viewports use it.
class RectMask2D : public UIBehaviour {};

}  // namespace engine

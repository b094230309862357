/*
 * Sets the carried weight outright or changes it by a delta, and announces current and maximum
 * after every such call; the load is worked out on request from the virtual maximum, so a
 * subclass's override counts in it.
 */
#include "game/inventory/WeightHandler.h"

#include <algorithm>
#include <limits>

namespace {

float NonNegative(float value) { return std::clamp(value, 0.0f, std::numeric_limits<float>::max()); }

}  // namespace

// With 45 of 50 carried the load is 0.9.
float WeightHandler::WeightLoad() const {
    const float maximum = MaxWeight();
    // Nothing may be carried: anything at all is too much.
    if (maximum <= 0.0f) return _currentWeight > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
    return _currentWeight / maximum;
}

void WeightHandler::UpdateWeight(float weight) {
    _currentWeight = weight;
    CallChangeWeight();
}

void WeightHandler::AddWeight(float value) {
    _currentWeight += NonNegative(value);
    CallChangeWeight();
}

void WeightHandler::RemoveWeight(float value) {
    _currentWeight -= NonNegative(value);
    CallChangeWeight();
}

void WeightHandler::CallChangeWeight() {
    if (OnChangeWeight.HasListeners()) OnChangeWeight.Invoke(_currentWeight, MaxWeight());
}

#include "engine/anim/Animator.h"

#include <cmath>

namespace engine {
namespace {
template <class Map, class V>
V Find(const Map& map, std::string_view name, V fallback) {
    auto it = map.find(std::string(name));
    return it == map.end() ? fallback : it->second;
}
const std::string kNoState;
constexpr size_t kRecentPlays = 32;
}  // namespace

bool Animator::GetBool(std::string_view name) const { return Find(bools_, name, false); }
float Animator::GetFloat(std::string_view name) const { return Find(floats_, name, 0.0f); }
int Animator::GetInteger(std::string_view name) const { return Find(ints_, name, 0); }
bool Animator::IsTriggerSet(std::string_view name) const { return Find(triggers_, name, false); }

bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = triggers_.find(std::string(name));
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int index = layer < 0 ? 0 : layer;
    if (static_cast<size_t>(index) >= layers_.size()) layers_.resize(static_cast<size_t>(index) + 1);
    LayerState& l = layers_[static_cast<size_t>(index)];
    const bool same = l.state == stateName;
    l.state = std::string(stateName);
    if (!std::isnan(normalizedTime))
        l.normalizedTime = normalizedTime;
    else if (!same)
        l.normalizedTime = 0;
    ++playCount_;
    if (plays_.size() >= kRecentPlays) plays_.erase(plays_.begin());
    plays_.push_back({l.state, index, normalizedTime});
}

const std::string& Animator::currentStateName(int layer) const {
    const size_t i = static_cast<size_t>(layer < 0 ? 0 : layer);
    return i < layers_.size() ? layers_[i].state : kNoState;
}

float Animator::currentNormalizedTime(int layer) const {
    const size_t i = static_cast<size_t>(layer < 0 ? 0 : layer);
    return i < layers_.size() ? layers_[i].normalizedTime : 0.0f;
}

}  // namespace engine

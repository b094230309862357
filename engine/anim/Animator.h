#pragma once
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// Plays states of an object's animation by name. Disabling it freezes the pose where it is.
// Parameters are looked up by name; a parameter that was never set reads as false / 0.
class Animator : public Behaviour {
public:
    struct PlayRequest {
        std::string state;
        int layer;
        float normalizedTime;  // NaN: keep the state's time if it is already playing, else 0
    };

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { ints_[std::string(name)] = value; }
    int GetInteger(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { triggers_[std::string(name)] = false; }
    bool IsTriggerSet(std::string_view name) const;
    // Transition interface: reads and clears a trigger.
    bool ConsumeTrigger(std::string_view name);

    // Plays a state; layer -1 means the default layer (0).
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = std::numeric_limits<float>::quiet_NaN());
    // The state last played on the layer ("" before any).
    const std::string& currentStateName(int layer = 0) const;
    float currentNormalizedTime(int layer = 0) const;
    // The latest Play calls, oldest first, and how many there were in all.
    const std::vector<PlayRequest>& recentPlayRequests() const { return plays_; }
    int playCount() const { return playCount_; }

private:
    struct LayerState {
        std::string state;
        float normalizedTime = 0;
    };

    float speed_ = 1.0f;
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, bool> triggers_;
    std::vector<LayerState> layers_;
    std::vector<PlayRequest> plays_;
    int playCount_ = 0;
};

}  // namespace engine

#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

// One kind of nature sound of a scene (birds by day, an owl at night, far wolves, snow sliding
// off branches): its clips, how often and when it may play, and where round the player.
struct AmbientSoundConfig {
    std::string Name;
    std::vector<std::shared_ptr<engine::AudioClip>> Sounds;
    // Least seconds of game time between two sounds of this kind.
    float MinDelaySeconds = 20.0f;
    // Chance per check (every third game minute) that one plays.
    float SoundChance = 0.1f;
    float Volume = 1.0f;
    // Game hours of the window, both inclusive; an end before the start runs over midnight.
    int StartHour = 0;
    int EndHour = 24;
    // Horizontal metres from the player and metres above him.
    float MinSpawnDistance = 5.0f;
    float MaxSpawnDistance = 20.0f;
    float MinHeightOffset = 5.0f;
    float MaxHeightOffset = 5.0f;

    // Whether the game hour lies in the window.
    bool IsHourAllowed(int hour) const;
    // False (with a log line) for a config that can never play: no clip. A negative chance or
    // delay and hours outside 0..24 are held in range, each with a log line.
    bool Validate(const std::string& owner);
};

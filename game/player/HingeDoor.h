#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace engine

// A door that swings on its hinge when the player pushes it, creaking while it swings fast: at
// most one creak every SoundDelay seconds, the clips taken in turn from a random first one.
class HingeDoor : public engine::Behaviour {
public:
    // Radians per second about the vertical axis above which the hinge creaks.
    static constexpr float ForceLimit = 2.0f;
    // Seconds of game time between two creaks.
    static constexpr float SoundDelay = 2.0f;
    static constexpr float SoundVolume = 0.7f;
    // The layer of swinging doors: the player's capsule does not sweep against it, so walking into
    // a door pushes it open through the physics instead of stopping at it.
    static constexpr int DoorLayer = 13;

    // Scene set-up: the door's body (hung on a hinge joint), its creaks and the source they play on.
    void SetParts(engine::Rigidbody* rb, std::vector<std::shared_ptr<engine::AudioClip>> doorSounds,
                  engine::AudioSource* source);

    // The clip the next creak plays.
    int NextSoundNumber() const { return _lastDoorSoundNumber; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody> _rb;
    std::vector<std::shared_ptr<engine::AudioClip>> _doorSounds;
    engine::Ref<engine::AudioSource> _source;
    // So that a door pushed in the first seconds of a scene creaks too.
    float _lastSoundTime = -SoundDelay;
    int _lastDoorSoundNumber = 0;
};

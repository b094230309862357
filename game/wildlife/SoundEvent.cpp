/*
 * Picks the clip an animal cue plays and finds a species' cue by its type. Clips are read once, on
 * the first play or preload, and the registry answers through a map of positions in its list.
 */
#include "game/wildlife/SoundEvent.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "game/wildlife/WildlifeRandom.h"

namespace Sound {

void SoundEvent::LoadClips() const {
    if (_loaded) return;
    _loaded = true;
    // Clips handed over at run time win: the content paths are then never read.
    if (!_audioClips.empty()) return;
    engine::AudioDevice* device = engine::AudioDevice::Current();
    for (const std::string& path : Clips) {
        _audioClips.push_back(engine::AudioClip::LoadContent(path));
        if (device) device->Prepare(_audioClips.back());
    }
}

std::shared_ptr<engine::AudioClip> SoundEvent::AudioClip() const {
    LoadClips();
    if (_audioClips.empty()) return nullptr;
    return _audioClips[static_cast<size_t>(WildlifeRandom().Range(0, static_cast<int>(_audioClips.size())))];
}

void SoundEventRegistry::Build(const std::string& owner) {
    _soundEventDictionary.clear();
    for (size_t i = 0; i < SoundList.size(); ++i) {
        const SoundEventTypePair& pair = SoundList[i];
        // An emplace on a key already present changes nothing, so the earlier position stays.
        if (!_soundEventDictionary.emplace(pair.Type, i).second)
            engine::Log::Warning("[SoundEventRegistry] " + owner + ": sound type " + std::string(engine::EnumName(pair.Type)) +
                                 " is listed twice; its first event is kept");
    }
    _built = true;
}

const SoundEvent* SoundEventRegistry::GetSoundEvent(AISoundEventType type) const {
    // The first lookup builds the map if nobody has; after a later change to SoundList, Build must
    // run again.
    if (!_built) const_cast<SoundEventRegistry*>(this)->Build("a species");
    auto it = _soundEventDictionary.find(type);
    return it == _soundEventDictionary.end() ? nullptr : &SoundList[it->second].Event;
}

}  // namespace Sound

/*
 * Builds an object with one audio source from a scene entry's values and registers that builder by
 * name. Most absent values fall back to what the new component already holds, so those defaults
 * live in the component alone; group and playOnAwake get theirs here.
 */
#include "engine/audio/AudioPrefabs.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"

namespace engine {
namespace {

GameObject* BuildAudioSource(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* source = go->AddComponent<AudioSource>();
    // Without a clip key the source stays empty, and Play then counts the call but starts nothing.
    if (ctx.Has("clip")) source->SetClip(AudioClip::LoadContent(ctx.String("clip")));
    source->SetVolume(ctx.Float("volume", source->volume()));
    source->SetPitch(ctx.Float("pitch", source->pitch()));
    source->SetLoop(ctx.Bool("loop", source->loop()));
    source->SetSpatialBlend(ctx.Float("spatialBlend", source->spatialBlend()));
    source->SetMinDistance(ctx.Float("minDistance", source->minDistance()));
    source->SetMaxDistance(ctx.Float("maxDistance", source->maxDistance()));
    source->SetDopplerLevel(ctx.Float("dopplerLevel", source->dopplerLevel()));
    source->SetPausesWithGame(ctx.Bool("pausesWithGame", source->pausesWithGame()));
    const std::string group = ctx.String("group", "Sound");
    // An unknown name skips SetGroup, which leaves the component's initial group, Sound.
    if (auto g = EnumFromName<AudioGroup>(group)) {
        source->SetGroup(*g);
    } else {
        Log::Warning("[AudioSource] " + ctx.name() + ": no mix group named \"" + group + "\"; it plays as Sound");
    }
    // A scene's sounds start with the scene unless they say otherwise.
    source->SetPlayOnAwake(ctx.Bool("playOnAwake", true));
    return go;
}

}  // namespace

void RegisterAudioPrefabs() { PrefabRegistry::Register("AudioSource", BuildAudioSource); }

}  // namespace engine

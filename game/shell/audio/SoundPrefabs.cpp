/*
 * Turns prefab names into ready-made service objects for settings, effects, vibration, graphics
 * quality, wind pausing and music. RegisterSoundPrefabs ties each name to a builder. A builder
 * creates an object in the world of the prefab context, adds the service component and, where the
 * service has options, copies the prefab's values into it before returning the object. Missing or
 * malformed values fall back to a default or are skipped, so a builder still returns its object.
 * Links to other scene objects go through path callbacks, and the music builder also makes child
 * objects for its sources and reads its tables row by row.
 */
#include "game/shell/audio/SoundPrefabs.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/shell/audio/MusicSystem.h"
#include "game/shell/services/QualitySystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/scenes/WindShaderPauseController.h"
#include "game/ui/PostProcessor.h"
#include "game/wildlife/AnimalConfig.h"

namespace {
using engine::GameObject;

GameObject* BuildSettings(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<Settings>();
    return go;
}

// The player's effects are heard at the ear, not placed in the world: one 2D source on the
// service's own object, which lives for the whole run.
GameObject* BuildSoundSystem(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetGroup(engine::AudioGroup::Sound);
    source->SetSpatialBlend(0.0f);
    source->SetDopplerLevel(0.0f);
    auto* sounds = go->AddComponent<SoundSystem>();
    sounds->SetPlayerAudioSource(source);
    // The fixed clips are loaded here, while the object is built. Food and craft sounds are not
    // among them: SoundSystem looks those up by name when they are needed.
    sounds->SetClips(SoundSystem::ContentClips());
    return go;
}

// values: "minTimeBwTaptic" (seconds between pulses).
GameObject* BuildVibrateSystem(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* vibrate = go->AddComponent<VibrateSystem>();
    // The component's own value is the fallback, so the default lives in VibrateSystem and is not
    // repeated here.
    vibrate->SetMinTimeBetweenTaptics(ctx.Float("minTimeBwTaptic", vibrate->minTimeBetweenTaptics()));
    return go;
}

// values: "maxFarClipPlaneDistance", and object paths "cameraPP" (an object with a PostProcessor,
// added when missing), "playerCamera" (a virtual camera, or a plain camera until the player has a rig), "ambientFx".
GameObject* BuildQualitySystem(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* quality = go->AddComponent<QualitySystem>();
    quality->SetMaxFarClipPlaneDistance(ctx.Float("maxFarClipPlaneDistance", quality->maxFarClipPlaneDistance()));
    if (ctx.Has("cameraPP"))
        ctx.ResolvePath(ctx.String("cameraPP"), [quality](GameObject* target) {
            if (!target) return;
            auto* pp = target->GetComponent<PostProcessor>();
            // An existing PostProcessor is reused, so its setup survives and the camera does not
            // end up with two.
            quality->SetCameraPostProcessing(pp ? pp : target->AddComponent<PostProcessor>());
        });
    if (ctx.Has("playerCamera"))
        ctx.ResolvePath(ctx.String("playerCamera"), [quality](GameObject* target) {
            if (!target) return;
            // The rig is preferred when the object carries one. Otherwise the plain camera lookup
            // is passed on as it is, which may be null.
            if (auto* rig = target->GetComponent<engine::VirtualCamera>()) quality->SetPlayerCamera(rig);
            else quality->SetViewCamera(target->GetComponent<engine::Camera>());
        });
    // Unlike the two callbacks above, this one hands the target on even when it is null, so
    // SetAmbientFx has to accept null.
    if (ctx.Has("ambientFx"))
        ctx.ResolvePath(ctx.String("ambientFx"), [quality](GameObject* target) { quality->SetAmbientFx(target); });
    return go;
}

GameObject* BuildWindShaderPauseController(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<WindShaderPauseController>();
    return go;
}

// Gives null when Clip is missing or not a string. The row is still kept by both callers, so
// whoever reads a row must check its clip. The row has to be a JSON object, which the callers test
// first.
std::shared_ptr<engine::AudioClip> ClipValue(const engine::Json& row) {
    const engine::Json* clip = row.Find("Clip");
    return clip && clip->IsString() ? engine::AudioClip::LoadContent(clip->AsString()) : nullptr;
}

// Each source sits on a child object of its own, so the day's music and the attack music keep
// separate volumes for the cross-fade. Both are 2D and in the Music group, which is how the
// mixer's music mute reaches them.
engine::AudioSource* MusicSource(GameObject* parent, const char* name, float volume) {
    auto* child = GameObject::Create(name, parent->world());
    child->transform()->SetParent(parent->transform(), false);
    auto* source = child->AddComponent<engine::AudioSource>();
    source->SetGroup(engine::AudioGroup::Music);
    source->SetSpatialBlend(0.0f);
    source->SetDopplerLevel(0.0f);
    source->SetVolume(volume);
    return source;
}

// values: "type" (AmbientType name), "musicVolume", "attackerVolume", "music" [{StartHour, Clip}],
// "attackers" [{Animal (kind name), Clip}]; clips are paths under content/.
GameObject* BuildMusicSystem(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* music = go->AddComponent<MusicSystem>();
    const std::string type = ctx.String("type", "Music");
    // On an unknown name SetType is not called, and the component keeps its initial type, Music.
    if (auto value = engine::EnumFromName<AmbientType>(type)) music->SetType(*value);
    else engine::Log::Warning("[SoundPrefabs] " + ctx.name() + ": unknown type \"" + type + "\", using Music");
    // C++ does not fix the order in which these two arguments are evaluated, so find the children
    // by name and not by their place under the parent.
    music->SetSources(MusicSource(go, "MusicSource", ctx.Float("musicVolume", 1.0f)),
                      MusicSource(go, "AttackerSource", ctx.Float("attackerVolume", 1.0f)));

    MusicSystem::MusicRows rows;
    if (const engine::Json* list = ctx.Find("music"); list && list->IsArray()) {
        for (const engine::Json& entry : list->Elements()) {
            const engine::Json* hour = entry.IsObject() ? entry.Find("StartHour") : nullptr;
            if (!hour || !hour->IsIntegral()) {
                engine::Log::Warning("[SoundPrefabs] " + ctx.name() + ": a music row has no StartHour");
                // An empty row holds the place, because music rows are addressed by index. With a
                // bad second row out of three, the list is row, null, row, and the third track
                // keeps index 2. Readers of the table must therefore expect null rows.
                rows.push_back(nullptr);
                continue;
            }
            auto row = std::make_shared<DailyMusicData>();
            row->StartHour = static_cast<int>(hour->AsInt());
            row->Clip = ClipValue(entry);
            rows.push_back(std::move(row));
        }
    }
    // Also reached without a "music" list. The table is then empty, and no hour has a row.
    music->SetMusicData(std::move(rows));

    MusicSystem::AttackerRows attackers;
    if (const engine::Json* list = ctx.Find("attackers"); list && list->IsArray()) {
        for (const engine::Json& entry : list->Elements()) {
            const engine::Json* animal = entry.IsObject() ? entry.Find("Animal") : nullptr;
            // A bad attacker row is dropped without a warning or a placeholder, so positions in
            // this list need not match those in the content.
            if (!animal || !animal->IsString()) continue;
            auto row = std::make_shared<AttackerMusicData>();
            row->Animal = AnimalConfig::Find(animal->AsString());
            row->Clip = ClipValue(entry);
            attackers.push_back(std::move(row));
        }
    }
    music->SetAttackerData(std::move(attackers));
    return go;
}
}  // namespace

// Must run before any of these names is looked up. The strings are the keys that prefab content
// uses, so renaming one here means renaming it there too.
void RegisterSoundPrefabs() {
    engine::PrefabRegistry::Register("Settings", BuildSettings);
    engine::PrefabRegistry::Register("SoundSystem", BuildSoundSystem);
    engine::PrefabRegistry::Register("VibrateSystem", BuildVibrateSystem);
    engine::PrefabRegistry::Register("QualitySystem", BuildQualitySystem);
    engine::PrefabRegistry::Register("WindShaderPauseController", BuildWindShaderPauseController);
    engine::PrefabRegistry::Register("MusicSystem", BuildMusicSystem);
}

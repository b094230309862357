/*
 * Builds the cutscene object from a scene's prefab values: the controller with its audio source,
 * the skip buttons, the father's note, the black cover and the clip schedule. What is built here
 * reaches the controller at once. The set, the play camera and the hands belong to the scene and
 * are known only by path, so they follow through callbacks that fill a shared copy of the parts
 * and hand it over again. RegisterCutscenePrefab has to run before a scene asks for "Cutscene".
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/LoadingCard.h"
#include "game/progression/ProgressionPrefabs.h"

using engine::Color;
using engine::GameObject;

namespace {

// The widget is created with no size of its own; stretching it to the parent is what makes it
// cover the screen.
engine::Image* FullScreen(engine::World& world, const std::string& name, GameObject* parent, Color colour) {
    GameObject* go = engine::CreateWidget(world, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    go->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    return image;
}

// Anchored to the lower right corner, so a negative x moves the button inward and a positive y
// moves it up. The caption pointer is optional and is filled only for a caller that wants to write
// the text itself.
engine::Button* SkipButton(engine::World& world, const std::string& name, GameObject* parent, engine::Vector2 position,
                           const std::string& key, engine::Text** caption) {
    GameObject* go = engine::CreateWidget(world, name, parent, {1.0f, 0.0f}, position, {250, 64});
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(Color(0.08f, 0.1f, 0.13f, 0.6f));
    image->SetSprite("rounded");
    auto* button = go->AddComponent<engine::Button>();
    engine::Text* text = engine::CreateLabel(world, "Text", go, {0.5f, 0.5f}, {0, 0}, {236, 56}, 24,
                                             Color(0.97f, 0.98f, 1.0f, 1.0f));
    // An empty key leaves the label without a LocalizedText, so nothing but the owner of the
    // caption sets its words.
    if (!key.empty()) text->gameObject()->AddComponent<engine::LocalizedText>()->SetKey(key);
    if (caption) *caption = text;
    return button;
}

// values: "cutsceneTime" (s), "audio" ([{"clip": content path, "delay": s from the previous
// clip's start}]), "set", "playCamera", "hands" (object paths).
GameObject* BuildCutscene(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* root = GameObject::Create(ctx.name(), world);
    auto* source = root->AddComponent<engine::AudioSource>();
    // No spatial blend: the clips sound the same wherever the listener stands. Playing on awake is
    // off because PlaySound decides when each clip starts.
    source->SetSpatialBlend(0.0f);
    source->SetPlayOnAwake(false);
    auto* cutscene = root->AddComponent<CutsceneController>();

    CutsceneController::Parts parts;
    parts.source = source;

    // The skip buttons at the lower right, where a thumb finds them, with the flash over everything.
    auto* skipCanvas = engine::CreateScreenCanvas(world, ctx.name() + "Skip", 80);
    GameObject* skipRoot = skipCanvas->gameObject();
    engine::Button* first = SkipButton(world, "FirstSkipButton", skipRoot, {-150, 60}, "Tutorial_Skip", nullptr);
    // No key here, because EnableCutscene writes this caption through secondSkipButtonText.
    engine::Button* second = SkipButton(world, "SecondSkipButton", skipRoot, {-150, 140}, "", &parts.secondSkipButtonText);
    second->GetComponent<engine::Image>()->SetColor(Color(0.75f, 0.4f, 0.15f, 0.85f));
    // Hidden until the controller's delay has passed or the first button is tapped.
    second->gameObject()->SetActive(false);
    first->onClick.Subscribe(cutscene, ENGINE_METHOD(CutsceneController::OnFirstSkipButtonClicked));
    second->onClick.Subscribe(cutscene, ENGINE_METHOD(CutsceneController::OnSecondSkipButtonClicked));
    parts.skipBackground = FullScreen(world, "Flash", skipRoot, Color(0, 0, 0, 0));
    // The flash lies across the whole canvas, so it must not catch the taps meant for the buttons
    // under it.
    parts.skipBackground->SetRaycastTarget(false);
    parts.skipBackground->SetEnabled(false);
    parts.skipCanvas = skipRoot;
    parts.secondSkipButton = second->gameObject();
    // The skip canvas and the note are built switched off; EnableCutscene turns them on once the
    // save calls for the cutscene.
    skipRoot->SetActive(false);

    // The father's note: paper in the upper left, clear of the view's middle.
    auto* noteCanvas = engine::CreateScreenCanvas(world, ctx.name() + "Note", 79);
    GameObject* note = noteCanvas->gameObject();
    GameObject* paper = engine::CreateWidget(world, "Paper", note, {0.0f, 1.0f}, {290, -190}, {500, 300});
    auto* paperImage = paper->AddComponent<engine::Image>();
    paperImage->SetColor(Color(0.93f, 0.89f, 0.78f, 0.96f));
    paperImage->SetSprite("rounded");
    engine::Text* noteText = engine::CreateLabel(world, "Text", paper, {0.5f, 0.5f}, {0, 0}, {450, 260}, 23,
                                                 Color(0.2f, 0.16f, 0.12f, 1.0f));
    noteText->gameObject()->AddComponent<engine::LocalizedText>()->SetKey("Tutorial_FatherNote");
    parts.fatherNote = note;
    note->SetActive(false);

    // Unlike the other two canvases, the cover is left active, so the scene stays hidden until the
    // controller takes it down. Its card starts hidden because the controller's Awake decides
    // whether to show it.
    auto* coverCanvas = engine::CreateScreenCanvas(world, ctx.name() + "Cover", 90);
    FullScreen(world, "Black", coverCanvas->gameObject(), Color(0, 0, 0, 1));
    parts.loadingCard = BuildLoadingCard(world, coverCanvas->gameObject());
    parts.loadingCard->SetActive(false);
    parts.blackWindow = coverCanvas->gameObject();

    std::vector<CutsceneAudioClass> audio;
    if (const engine::Json* list = ctx.Find("audio"); list && list->IsArray()) {
        for (const engine::Json& entry : list->Elements()) {
            const engine::Json* clip = entry.IsObject() ? entry.Find("clip") : nullptr;
            const engine::Json* delay = entry.IsObject() ? entry.Find("delay") : nullptr;
            // A malformed entry is dropped together with its delay. With delays of 2 s, a bad
            // entry and 3 s, the two clips left start at 2 s and 5 s.
            if (!clip || !clip->IsString() || !delay || !delay->IsNumber()) {
                engine::Log::Warning("[CutsceneController] " + ctx.name() + ": an audio entry needs a clip and a delay");
                continue;
            }
            // A missing clip still keeps its place in the schedule, so the others play on time.
            audio.push_back({engine::AudioClip::LoadContent(clip->AsString()), std::max(0.0f, delay->AsFloat())});
        }
    }
    cutscene->SetSchedule(ctx.Float("cutsceneTime", 12.0f), std::move(audio));

    // The callbacks may run after this function has returned, when the local parts are gone, so
    // they share a copy on the heap. The controller is held by a Ref because it may have been
    // destroyed by then.
    auto shared = std::make_shared<CutsceneController::Parts>(parts);
    engine::Ref<CutsceneController> ref = cutscene;
    cutscene->SetParts(parts);
    // Pairs each value's key with the field it fills, so one loop serves all three.
    const std::pair<const char*, engine::GameObject* CutsceneController::Parts::*> paths[] = {
        {"set", &CutsceneController::Parts::cutsceneObject},
        {"playCamera", &CutsceneController::Parts::playCamera},
        {"hands", &CutsceneController::Parts::hands},
    };
    for (const auto& [key, member] : paths) {
        // A value left out leaves its field null, and the controller passes over that part.
        if (!ctx.Has(key)) continue;
        const std::string path = ctx.String(key);
        // Copied to a plain variable because a lambda cannot capture a structured binding before
        // C++20.
        auto field = member;
        ctx.ResolvePath(path, [ref, shared, field, path](GameObject* target) {
            if (!target) engine::Log::Warning("[CutsceneController] no object " + path);
            (*shared).*field = target;
            // Since SetParts replaces everything, the whole set goes over each time: when "hands"
            // arrives after "set", the shared copy still holds the set.
            if (CutsceneController* c = ref.Get()) c->SetParts(*shared);
        });
    }
    return root;
}

}  // namespace

void RegisterCutscenePrefab() { engine::PrefabRegistry::Register("Cutscene", BuildCutscene); }

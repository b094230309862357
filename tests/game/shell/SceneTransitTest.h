/*
 * Sets up a small world in which tests can move between scenes and look at the loading screen. A
 * test writes a save file with PutSlotIn, starts the services, asks the transitor for a move or
 * opens the Transition scene itself, and then steps frames until a condition holds. The widget
 * helpers look up paths under TransitionCanvas afresh on each call, so they can be polled while
 * scenes are swapped. The transition events are static and outlive a test, so the destructor
 * empties them.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/ContentPaths.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScript.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/shell/scenes/ControllerPrefabs.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/scenes/SceneTransition.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace kvtest {

// Scene moves over the game's own loading screen and texts: the Transition scene and the text
// table are the real content files, the locations are small scenes written by the test, each with
// a player that the test's "TestPlayer" prefab builds.
class SceneTransitTest : public SaveSystemTest {
protected:
    SceneTransitTest() {
        const std::filesystem::path real = engine::ContentPaths::Resolve();
        content.Write("scenes/Transition.json", TempDir::ReadFile(real / "scenes/Transition.json"));
        auto table = std::make_unique<engine::Localization>();
        table->Load(real / "localization.tsv");
        engine::Localization::SetCurrent(std::move(table));
        // The registry is shared by all tests of a run, so each prefab is registered only if an
        // earlier test has not done it.
        if (!engine::PrefabRegistry::Has("SceneTransition")) RegisterControllerPrefabs();
        if (!engine::PrefabRegistry::Has("TestPlayer")) engine::PrefabRegistry::Register("TestPlayer", BuildPlayer);
    }
    ~SceneTransitTest() override {
        // Tests add lambdas that capture their own locals. Left in these static events, they would
        // be called in a later test with dangling references.
        SceneTransitor::OnTransitionStarted.Clear();
        SceneTransitor::OnStartTransite.Clear();
        SceneTransition::OnStartTransition.Clear();
    }

    static engine::GameObject* BuildPlayer(engine::PrefabContext& ctx) {
        auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
        auto* controller = go->AddComponent<MobileController>();
        auto* health = go->AddComponent<HealthController>();
        auto* manager = go->AddComponent<PlayerManager>();
        // The manager is given its two partners by hand, so both have to be added to the object
        // before this.
        manager->SetController(controller);
        manager->SetHealth(health);
        return go;
    }

    // A file whose active slot is in `scene`, with the tutorial finished unless asked otherwise.
    void PutSlotIn(SceneNames scene, int loadSceneCounter = 0, bool tutorial = false) {
        SaveData data;
        // Has to come first: the active slot and its Location and Tutorial records are
        // dereferenced below.
        data.EnsureInitialized();
        SaveSlotData& slot = *data.ActiveSlot();
        slot.HasSave = true;
        slot.Location->CurrentScene = scene;
        slot.Tutorial->IsTutorialCompleted = !tutorial;
        slot.Tutorial->LoadSceneCounter = loadSceneCounter;
        data.SaveVersion = SaveData::CurrentVersion;
        PutSave(data);
    }

    // The services the Init scene makes and keeps for the whole run.
    SaveSystem* StartServices() {
        SaveSystem* saves = StartSaveSystem();
        transitor = engine::GameObject::Create("SceneTransitor")->AddComponent<SceneTransitor>();
        return saves;
    }

    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. With maxFrames = 5 it runs at most six times over five frames.
    // Conditions may record what they see, as they are called once per step.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    engine::GameObject* Widget(const std::string& name) {
        // The name may be a path of its own: "LoadProgressBar/Filler" becomes
        // "TransitionCanvas/LoadProgressBar/Filler".
        return world->FindByPath("TransitionCanvas/" + name);
    }
    template <class T>
    T* WidgetPart(const std::string& name) {
        engine::GameObject* go = Widget(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    std::string TextOf(const std::string& name) {
        auto* text = WidgetPart<engine::Text>(name);
        // A missing widget gives a marker rather than an empty string, so a test that expects an
        // empty text can't pass without the widget.
        return text ? text->text() : "<missing>";
    }
    SceneTransition* LoadingScreen() { return engine::FindObjectOfType<SceneTransition>(); }
    bool ContinueShown() {
        engine::GameObject* button = Widget("ContinueButton");
        // Counts as hidden when a parent is inactive or when no loading screen exists, so it can
        // be polled before the scene is there.
        return button && button->activeInHierarchy();
    }

    static std::vector<std::string> Texts(const std::vector<std::string>& keys) {
        std::vector<std::string> texts;
        for (const auto& key : keys) texts.push_back(engine::Localization::Current().Get(key));
        return texts;
    }
    static bool IsIn(const std::string& text, const std::vector<std::string>& keys) {
        // The list holds keys, not texts: they are looked up in the current table before the
        // comparison.
        auto texts = Texts(keys);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Null until StartServices has run, so a test must call that before it asks for a move.
    SceneTransitor* transitor = nullptr;
};

}  // namespace kvtest

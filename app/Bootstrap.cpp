#include "app/Bootstrap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/QuitSignal.h"
#include "app/ScriptRunner.h"
#include "app/ScriptedAngler.h"
#include "game/minigames/FishingMiniGame.h"
#include "engine/core/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioPrefabs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/anim/AnimationPrefabs.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPrefabs.h"
#include "engine/prefabs/PhysicsPrefabs.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/services/LocalAdsService.h"
#include "engine/services/LocalStoreService.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalNotificationService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/character/CharacterMovement.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPrefabs.h"
#include "engine/ui/UiScript.h"
#include "engine/core/Json.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/LogFile.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "game/player/MobileController.h"
#include "game/inventory/ItemIcons.h"
#include "game/inventory/ItemsContent.h"
#include "game/GamePrefabs.h"
#include "game/progression/SpeedrunIntegrityUtility.h"
#include "game/shell/scenes/Initializer.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/player/FirstPersonCharacter.h"

namespace {

// The desktop ad provider's stand-in picture: a dark full-screen panel with the placement's
// name, above everything else and swallowing taps while it is up.
void InstallAdOverlay() {
    static engine::Ref<engine::GameObject> shown;
    engine::LocalAdsService::overlay = [](bool on, const std::string& label) {
        if (auto* old = shown.Get()) engine::Destroy(old);
        shown.Reset();
        if (!on) return;
        auto* root = engine::GameObject::Create("AdOverlay");
        engine::DontDestroyOnLoad(root);
        root->AddComponent<engine::RectTransform>();
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(32000);
        root->AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.08f, 0.92f});
        auto* textObject = engine::GameObject::Create("Label");
        auto* rect = textObject->AddComponent<engine::RectTransform>();
        textObject->transform()->SetParent(root->transform(), false);
        rect->StretchToParent();
        auto* text = textObject->AddComponent<engine::Text>();
        text->SetText(label);
        text->SetFontSize(36);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetColor(engine::Color::white());
        text->SetRaycastTarget(false);
        shown = root;
    };
}

// The desktop banner's stand-in: a strip of the created width and colour, 50 high, at the
// created edge's centre, labelled so nobody takes it for the game's own interface.
void InstallAdBanner() {
    static engine::Ref<engine::GameObject> shown;
    engine::LocalAdsService::bannerOverlay = [](bool on, const engine::BannerRequest& banner) {
        if (auto* old = shown.Get()) engine::Destroy(old);
        shown.Reset();
        if (!on) return;
        auto* root = engine::GameObject::Create("AdBanner");
        engine::DontDestroyOnLoad(root);
        root->AddComponent<engine::RectTransform>();
        // Above the game's screens, below a full-screen ad.
        root->AddComponent<engine::Canvas>()->SetSortingOrder(31000);
        auto* strip = engine::GameObject::Create("Strip");
        auto* stripRect = strip->AddComponent<engine::RectTransform>();
        strip->transform()->SetParent(root->transform(), false);
        const float edge = banner.position == engine::BannerPosition::TopCenter ? 1.0f : 0.0f;
        stripRect->SetAnchors({0.5f, edge}, {0.5f, edge});
        stripRect->SetPivot({0.5f, edge});
        stripRect->SetAnchoredPosition({0.0f, 0.0f});
        stripRect->SetSizeDelta({banner.width, 50.0f});
        strip->AddComponent<engine::Image>()->SetColor(banner.background);
        auto* label = engine::GameObject::Create("Label");
        auto* labelRect = label->AddComponent<engine::RectTransform>();
        label->transform()->SetParent(strip->transform(), false);
        labelRect->StretchToParent();
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("Advertisement");
        text->SetFontSize(22);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
        text->SetRaycastTarget(false);
        shown = root;
    };
}

}  // namespace

std::string DataFolderRefusal(const std::filesystem::path& output, const std::filesystem::path& dataDir) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(dataDir, ec), ec);
    if (ec) return {};
    const std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::absolute(output, ec), ec);
    if (ec) return {};
    const std::filesystem::path inside = target.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == ".." || inside == ".") return {};
    // The first name under the folder, without the dot of a temporary file (".Kelvaro.Quillmere.tmp").
    std::string first = inside.begin()->string();
    if (!first.empty() && first.front() == '.') first.erase(0, 1);
    struct Kept {
        const char* name;
        const char* what;
    };
    static const Kept kept[] = {
        {SaveSystem::FileName, "the save (or one of its copies)"},
        {engine::Prefs::kFileName, "the prefs"},
        {engine::LocalAnalyticsService::FileName, "the analytics"},
        {engine::LocalGamesService::FileName, "the games service's record"},
        {engine::LocalNotificationService::FileName, "the notifications' schedule"},
        {engine::LogFile::FileName, "the log"},
        {SpeedrunIntegrityUtility::KeyFileName, "the speedrun key"},
        {"icons", "the item icons"},
        {"navmesh", "the navigation cache"},
    };
    for (const Kept& k : kept) {
        const std::string name = k.name;
        // The file itself, and what is named after it: "Kelvaro.Quillmere.repaired-...", "kelvaro.log.1".
        if (first == name || first.rfind(name + ".", 0) == 0)
            return output.string() + " is " + k.what + " in the game's data folder " + folder.string() +
                   ", which only the game writes; write it elsewhere";
    }
    return {};
}

bool BootstrapGame(const Options& options, engine::World& world, std::string& error) {
    (void)world;
    engine::Application::ResetQuitRequest();
    std::filesystem::path dataDir;
    try {
        dataDir = engine::DataDirectory::Resolve(options.dataDir);
    } catch (const std::exception& e) {
        error = std::string("cannot use the data directory: ") + e.what();
        return false;
    }
    engine::DataDirectory::Set(dataDir);
    engine::LogFile::Open(dataDir / engine::LogFile::FileName);
    engine::SaveStore::SetCurrent(std::make_unique<engine::SaveStore>(dataDir));
    engine::Prefs::SetCurrent(std::make_unique<engine::Prefs>(dataDir));
    engine::ServiceOptions services;
    services.headless = options.headless;
    services.language = options.language.value_or("");
    services.appVersion = KELVARO_VERSION;
    services.offline = KeepsOffTheNetwork(options);
    engine::Services::InstallDefaults(dataDir, services);
    InstallAdOverlay();
    InstallAdBanner();
    engine::Services::Ads().Initialize([](bool ok) {
        if (!ok) engine::Log::Warning("[Bootstrap] the ads service did not start");
    });

    if (options.deleteSave) Initializer::DeleteSaveFile();

    engine::Random::InitState(options.seed.value_or(0));
    // The screens are laid out from the first frame at this size; a window corrects it to its
    // drawable size once it is open.
    if (options.size) engine::Screen::SetSize(options.size->width, options.size->height);
    engine::RegisterRenderPrefabs();
    engine::RegisterPhysicsPrefabs();
    engine::RegisterNavPrefabs();
    engine::RegisterAudioPrefabs();
    engine::RegisterAnimationPrefabs();
    engine::RegisterUiPrefabs();
    RegisterGamePrefabs();
    // The items' pictures for the slots: drawn on the first run (before any scene sets its fog or
    // light), read back from the data directory after.
    ItemIcons::Prepare(ItemsContent::Game(), dataDir / "icons");
    if (!engine::SceneManager::LoadScene("Init")) {
        error = "the Init scene could not be loaded";
        return false;
    }
    return true;
}


namespace {

// Three numbers and nothing after them: "1 2 3 Door" is an object's path.
bool ReadPoint(const std::string& text, engine::Vector3& p) {
    std::istringstream in(text);
    if (!(in >> p.x >> p.y >> p.z)) return false;
    in >> std::ws;
    return in.eof() && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The game is on its way into a scene from the boot scene (which moves on by itself), during a
// move between scenes (the loading screen), and while a loaded save is still being applied to the
// scene (a player placed then would be put back where the save has it).
bool GameSceneLoading(engine::World&) {
    const std::string active = engine::SceneManager::GetActiveScene().name;
    if (active == "Init" || active == SceneTransitor::TransitionSceneName) return true;
    if (SceneTransitor* transitor = SceneTransitor::Instance(); transitor && transitor->IsTransiting()) return true;
    SaveSystem* saves = SaveSystem::Instance();
    return saves && saves->IsRestoringLoadedSave() && !saves->HasFailedLoad();
}

FirstPersonCharacter* ScriptPlayer(engine::World& world, const std::string& command, std::string& error) {
    auto* player = world.FindObjectOfType<FirstPersonCharacter>();
    if (!player) error = command + ": the scene has no player";
    return player;
}

}  // namespace

void RegisterScriptHandlers(ScriptRunner& runner) {
    using Needs = ScriptRunner::Needs;
    runner.SetSceneLoading(GameSceneLoading);
    // Scripted runs aim by position, not by dragging the view: a drag's result depends on the
    // look sensitivity and on the frames it spans.
    runner.RegisterHandler("place", [](engine::World& world, const std::string& args, std::string& error) {
        engine::Vector3 p;
        const bool point = ReadPoint(args, p);
        auto* player = ScriptPlayer(world, "place", error);
        if (!player) return false;
        if (!point) {
            // PATH DISTANCE: that far from the object, on the side the player is on, a little
            // above it (he then finds the ground).
            // The path may hold spaces ("Animals/Rabbit #0"); the distance is the last word.
            const size_t cut = args.find_last_of(" \t");
            const std::string path = cut == std::string::npos ? "" : args.substr(0, args.find_last_not_of(" \t", cut) + 1);
            float distance = -1;
            std::istringstream in(cut == std::string::npos ? "" : args.substr(cut + 1));
            if (path.empty() || !(in >> distance) || !(distance >= 0)) {
                error = "place needs X Y Z or an object's path and a distance";
                return false;
            }
            engine::GameObject* object = world.FindByPath(path, false);
            if (!object) {
                error = "place: no active object at " + path;
                return false;
            }
            const engine::Vector3 target = object->transform()->position();
            engine::Vector3 away = player->transform()->position() - target;
            away.y = 0;
            away = away.sqrMagnitude() > 1e-6f ? away.normalized() : engine::Vector3{0, 0, 1};
            p = target + away * distance + engine::Vector3{0, 0.5f, 0};
        }
        if (!MobileController::IsWithinSceneBounds(p)) {
            error = "place: " + args + " is outside the scene (over no ground of it, or more than " +
                    std::to_string(static_cast<int>(MobileController::MaxHeightAboveGround)) +
                    " m above or below its ground)";
            return false;
        }
        // Its velocity goes with the old place, so the body does not slide on.
        if (engine::CharacterMovement* movement = player->movement()) movement->ClearState();
        player->SetPosition(p, true);
        return true;
    }, Needs::TheScene);
    runner.RegisterHandler("look-at", [](engine::World& world, const std::string& args, std::string& error) {
        engine::Vector3 target;
        if (!ReadPoint(args, target)) {
            engine::GameObject* object = world.FindByPath(args, false);
            if (!object) {
                error = "look-at: no active object at " + args;
                return false;
            }
            target = object->transform()->position();
        }
        auto* player = ScriptPlayer(world, "look-at", error);
        if (!player) return false;
        engine::Transform* eye = player->CameraParent() ? player->CameraParent() : player->transform();
        engine::Vector3 d = target - eye->position();
        float flat = std::sqrt(d.x * d.x + d.z * d.z);
        if (flat < 1e-4f && std::fabs(d.y) < 1e-4f) {
            error = "look-at: the point is where the eyes are";
            return false;
        }
        if (flat >= 1e-4f) player->SetRotation(engine::Quaternion::Euler(0.0f, std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 0.0f));
        // Pitch is positive downwards; the look's own limits still hold.
        float pitch = -std::atan2(d.y, flat) * engine::Mathf::Rad2Deg;
        player->SetPitch(std::clamp(pitch, FirstPersonCharacter::MinLookPitch, FirstPersonCharacter::MaxLookPitch));
        return true;
    }, Needs::TheScene);
    // The script's hand plays the open fishing visit for up to that long.
    runner.RegisterHandler("fish", [](engine::World& world, const std::string& args, std::string& error) {
        FishingMiniGame* visit = nullptr;
        for (FishingMiniGame* hole : world.FindObjectsOfType<FishingMiniGame>())
            if (hole->IsActive()) visit = hole;
        if (!visit) {
            error = "fish: no fishing visit is open";
            return false;
        }
        auto* hand = engine::GameObject::Create("ScriptedAngler", world)->AddComponent<ScriptedAngler>();
        hand->Begin(visit, std::stof(args));
        return true;
    }, Needs::TheScene);
    runner.RegisterHandler("tap", [](engine::World& world, const std::string& path, std::string& error) {
        return engine::TapPath(world, path, &error);
    }, Needs::TheScene);
    runner.RegisterHandler("dump-ui", [](engine::World& world, const std::string& path, std::string& error) {
        return ScriptRunner::WriteOutput(path, engine::DumpUiTree(world).Dump(2), error);
    });
    // The pause menu's save: what the game holds is collected and written to the file.
    runner.RegisterHandler("save", [](engine::World&, const std::string&, std::string& error) {
        SaveSystem* saves = SaveSystem::Instance();
        if (!saves) {
            error = "save: the game has no save system";
            return false;
        }
        saves->SaveFromPause();
        return true;
    }, Needs::TheScene);
    // The desktop provider's next ending or fill for a format; the words were checked with the script.
    runner.RegisterHandler("ads", [](engine::World&, const std::string& args, std::string& error) {
        auto* local = dynamic_cast<engine::LocalAdsService*>(&engine::Services::Ads());
        if (!local) {
            error = "ads: the ads service is not the desktop's";
            return false;
        }
        std::istringstream in(args);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        engine::LocalAdsScript script;
        std::string why;
        if (!engine::LocalAdsService::ParseScript(words, script, why)) {
            error = "ads " + why;
            return false;
        }
        local->ApplyScript(script);
        return true;
    });
    // The sandbox store's state (the next purchase's answer, the subscription, the country); the words
    // were checked with the script.
    runner.RegisterHandler("store", [](engine::World&, const std::string& args, std::string& error) {
        auto* local = dynamic_cast<engine::LocalStoreService*>(&engine::Services::Billing());
        if (!local) {
            error = "store: the store is not the desktop's sandbox";
            return false;
        }
        engine::LocalStoreScript script;
        std::string why;
        if (!engine::LocalStoreService::ParseScript(args, script, why)) {
            error = "store " + why;
            return false;
        }
        local->ApplyScript(script);
        return true;
    });
    runner.RegisterHandler("screenshot", [](engine::World& world, const std::string& path, std::string& error) {
        return engine::TakeScreenshot(world, path, &error);
    });
}

int RunHeadless(const Options& options, engine::World& world, ScriptRunner* script) {
    const float dt = 1.0f / 60.0f;
    // Repeatable runs: a navmesh built in the background comes into use at a fixed frame.
    engine::NavMeshSurface::SetInstallAtNextStep(true);
    struct Restore {
        ~Restore() { engine::NavMeshSurface::SetInstallAtNextStep(false); }
    } restore;
    // The null renderer: no drawing, but visibility and world-space panels behave as in a window.
    engine::RenderSystem::Install(world);
    // Silent, and needing no sound card: a loopback device mixed and thrown away each frame, so
    // sounds start, play out and end as they would through speakers.
    auto audio = engine::AudioDevice::OpenLoopback();
    const int audioSystem = engine::AudioSystem::Install(world, true);
    int frames = 0;
    for (;;) {
        if (QuitSignalEndsTheRun() || engine::Application::IsQuitRequested()) break;
        if (script) {
            auto state = script->BeforeFrame(world);
            if (state == ScriptRunner::State::Failed) {
                // In the log too: a run that cannot write its output says so where a player's
                // report would look.
                engine::Log::Error("[Script] " + script->error());
                return 1;
            }
            if (state == ScriptRunner::State::Finished && (script->quitRequested() || (!options.frames && !options.seconds)))
                break;
        }
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *options.seconds) break;
        engine::FrameLoop::Step(world, dt);
        ++frames;
    }
    world.SendApplicationQuit();
    NoteQuitSignalsDuringSave();
    world.RemoveSystem(audioSystem);
    return GameWasNotSaved() ? ExitCodeNotSaved : 0;
}

bool GameWasNotSaved() {
    const SaveSystem* saves = SaveSystem::Instance();
    if (!saves || !saves->LastWriteFailed()) return false;
    engine::Log::Error("[App] the game could not be saved: its last write of " +
                       engine::SaveStore::Current().PathOf(SaveSystem::FileName).string() +
                       " failed, so what was played since the last good save is lost");
    return true;
}

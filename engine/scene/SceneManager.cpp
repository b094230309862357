/*
 * Loads scenes from JSON files and puts them in place of the loaded ones. LoadScene and
 * LoadSceneAsync both read and parse the file during the call; the async one puts off only the
 * build, which StepAsync runs from a FrameStart system. Both end in LoadSceneFromJson, which
 * unloads the old scenes, creates the new one and builds its objects inside one construction
 * scope. Async progress counts frames, not work done.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/ContentPaths.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Pending loads of one world; the serial tells when the current world is another one.
struct AsyncState {
    unsigned long long worldSerial = 0;
    int systemId = 0;
    std::vector<std::shared_ptr<AsyncOperation>> ops;
};

AsyncState& Async() {
    static AsyncState s;
    return s;
}

std::optional<Json> ReadScene(const std::string& name) {
    // The name goes straight into the file path, so "Town" passes and "../Town" is refused.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        Log::Warning("[SceneManager] invalid scene name: " + name);
        return std::nullopt;
    }
    std::ifstream in(ContentPath("scenes/" + name + ".json"));
    if (!in) {
        Log::Warning("[SceneManager] scene not found: " + name);
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return Json::Parse(ss.str());
    } catch (const std::exception& e) {
        Log::Warning("[SceneManager] scene " + name + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

bool SceneManager::SceneExists(const std::string& name) {
    std::ifstream in(ContentPath("scenes/" + name + ".json"));
    return static_cast<bool>(in);
}

bool SceneManager::LoadSceneFromJson(const std::string& name, const Json& content) {
    World& world = World::Current();
    const Json* objects = content.IsObject() ? content.Find("objects") : nullptr;
    // Checked before anything is unloaded, so unusable content leaves the current scenes in place.
    if (!objects || !objects->IsArray()) {
        Log::Warning("[SceneManager] scene " + name + " has no \"objects\" array");
        return false;
    }
    // Single mode: every loaded scene goes, the persistent objects stay.
    for (int handle : world.LoadedScenes()) {
        // The name is read while the scene still exists, for the listeners called after it is
        // gone.
        Scene gone{handle, world.SceneName(handle)};
        world.UnloadScene(handle);
        sceneUnloaded.Invoke(gone);
    }
    int handle = world.CreateScene(name);
    world.SetActiveScene(handle);
    Time::MarkLevelLoaded();

    SceneBuilder builder(world);
    world.BeginConstruction();
    // The result is ignored: a broken entry is logged and the rest still build.
    for (auto& entry : objects->Elements()) builder.BuildObject(entry, nullptr, name);
    builder.ResolvePending();
    world.EndConstruction();
    Log::Info("[SceneManager] loaded " + name);
    sceneLoaded.Invoke(Scene{handle, name});
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto content = ReadScene(name);
    if (!content) return false;
    return LoadSceneFromJson(name, *content);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->startedFrame_ = Time::frameCount();
    auto content = ReadScene(name);
    if (!content) {
        // A missing scene ends at once without changing anything, so waiters do not hang.
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    op->content = std::move(*content);
    World& world = World::Current();
    AsyncState& s = Async();
    // On the first load in a world, operations queued for another world are dropped and the step
    // system is added, once per world.
    if (s.worldSerial != world.serial()) {
        s.ops.clear();
        s.worldSerial = world.serial();
        s.systemId = world.AddSystem(FramePhase::FrameStart, [] { StepAsync(); });
    }
    s.ops.push_back(op);
    return op;
}

void SceneManager::StepAsync() {
    AsyncState& s = Async();
    // A copy, since listeners run below may call LoadSceneAsync and grow s.ops.
    auto ops = s.ops;
    for (auto& op : ops) {
        // The starting frame does not count: a load begun alone in frame 10 reaches 0.3, 0.6 and
        // 0.9 in frames 11, 12 and 13 and is built in 13 if allowed. One that is held back lets
        // later ones pass.
        if (op->done_ || op->startedFrame_ >= Time::frameCount()) continue;
        op->progress_ = std::min(0.9f, op->progress_ + ProgressPerFrame);
        if (op->progress_ >= 0.9f && op->allow_) {
            // Only one load activates per frame, in the order they were started.
            LoadSceneFromJson(op->scene_, op->content);
            op->progress_ = 1.0f;
            op->done_ = true;
            op->completed.Invoke(*op);
            break;
        }
    }
    auto& list = s.ops;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& o) { return o->done_; }), list.end());
}

Scene SceneManager::GetActiveScene() {
    World& world = World::Current();
    return Scene{world.activeScene(), world.SceneName(world.activeScene())};
}

}  // namespace engine

#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Json.h"

namespace engine {

class World;

// A background scene load. Progress climbs to 0.9 and holds there while activation is not
// allowed; once allowed, the scene is built and isDone turns true with progress 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }
    const std::string& sceneName() const { return scene_; }
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    std::string scene_;
    Json content;
    float progress_ = 0;
    bool done_ = false;
    bool allow_ = true;
    int startedFrame_ = 0;
};

struct Scene {
    int handle = 0;
    std::string name;
    bool IsValid() const { return !name.empty(); }
};

// Scenes are content/scenes/<Name>.json, built through the prefab registry. Loads replace every
// loaded scene (single mode); persistent objects survive.
class SceneManager {
public:
    // Loads at once; returns false (and logs) when the scene file is missing or broken.
    static bool LoadScene(const std::string& name);
    // Builds a scene from JSON text already read (tests, tools).
    static bool LoadSceneFromJson(const std::string& name, const Json& content);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();
    static bool SceneExists(const std::string& name);

    // Raised after a scene was built and its objects had Awake/OnEnable.
    static inline Event<const Scene&> sceneLoaded;
    // Raised for each scene a load replaces, once its objects were destroyed and before the new
    // scene is built.
    static inline Event<const Scene&> sceneUnloaded;

    // Loading progress per frame while a background load runs.
    static constexpr float ProgressPerFrame = 0.3f;

private:
    static void StepAsync();
};

}  // namespace engine

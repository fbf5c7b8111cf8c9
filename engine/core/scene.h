#pragma once
// Scenes by name and build index, synchronous and asynchronous loads, and the active scene.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Engine;

// A loaded (or once loaded) scene; compares by identity.
struct Scene {
    int id = 0;  // 0: no scene
    std::string name;
    int buildIndex = -1;
    bool isValid() const { return id != 0; }
    bool operator==(const Scene& o) const { return id == o.id; }
};

// The state of an asynchronous scene load.
class AsyncOperation {
public:
    // 0..0.9 while loading; stays at 0.9 while activation is held; 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Raised once when the load has finished.
    Event<AsyncOperation*> completed;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    int buildIndex_ = -1;
};

// Creates a scene's objects; runs while the scene is being built.
using SceneBuilder = std::function<void()>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Appends a scene to the build list; its build index is its place in the list.
    void add(std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    int buildIndexOf(std::string_view name) const;
    const std::string& nameAt(int buildIndex) const;

    // Replaces the loaded scene at the end of this frame. An unknown scene is logged and ignored.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // Loads over a few frames; with activation held, progress stops at 0.9. Null for an unknown scene.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    // Frames an asynchronous load takes before it can activate.
    void setAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

    Scene activeScene() const { return active_; }
    // The scene that holds objects kept across loads.
    Scene persistentScene() const { return persistent_; }
    // Raised after a load with the previous and the new active scene.
    Event<Scene, Scene> activeSceneChanged;
    // Raised after a scene's objects have been created.
    Event<Scene> sceneLoaded;

    // Called by the engine: advances asynchronous loads and performs a requested load.
    void endOfFrame();
    // Loads a scene now; used for the first scene.
    void loadNow(int buildIndex);
    bool isBuilding() const { return building_; }
    int buildingSceneId() const { return buildingScene_; }

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Engine& engine_;
    std::vector<Entry> build_;
    Scene active_;
    Scene persistent_{-1, "DontDestroyOnLoad", -1};
    int nextId_ = 1;
    int requested_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    int asyncFrames_ = 3;
    bool building_ = false;
    int buildingScene_ = 0;
};

}  // namespace engine

/*
 * Keeps the build list and swaps the active scene. Requests are checked and stored: loadScene()
 * fills a single slot and loadSceneAsync() appends to a queue, then endOfFrame() serves the slot
 * first and the queue after it. Both paths end in loadNow(), which destroys the old scene's
 * objects, runs the new scene's builder and raises the change events.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void SceneManager::add(std::string name, SceneBuilder builder) {
    build_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::buildIndexOf(std::string_view name) const {
    // With duplicate names, the one added first is found.
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::nameAt(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return none;
    return build_[static_cast<std::size_t>(buildIndex)].name;
}

void SceneManager::loadScene(std::string_view name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return;
    }
    // There is one slot, so a later request in the same frame replaces this one.
    requested_ = i;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is outside the build list");
        return;
    }
    requested_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    return loadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is outside the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    async_.push_back(op);
    return op;
}

void SceneManager::endOfFrame() {
    if (requested_ >= 0) {
        int i = requested_;
        // Cleared before the load, so a scene requested by the builder or a listener is kept for
        // the next endOfFrame().
        requested_ = -1;
        loadNow(i);
    }
    // Loads advance in order; one activation per frame, and a held one blocks those behind it.
    for (std::size_t k = 0; k < async_.size(); ++k) {
        auto& op = async_[k];
        const float stepSize = 0.9f / static_cast<float>(asyncFrames_);
        // With 3 frames the step is 0.3, so progress goes 0.3, 0.6, 0.9 and the load can activate
        // on the third pass. The 1e-6 makes up for float rounding that could leave the sum just
        // short of 0.9.
        if (op->progress_ < 0.9f) op->progress_ = std::min(0.9f, op->progress_ + stepSize + 1e-6f);
        if (k == 0 && op->progress_ >= 0.9f && op->allowSceneActivation) {
            // This copy keeps the operation alive: the erase leaves op dangling and may drop the
            // last other owner.
            auto done = op;
            async_.erase(async_.begin());
            --k;
            loadNow(done->buildIndex_);
            done->progress_ = 1.0f;
            done->done_ = true;
            done->completed.raise(done.get());
            break;
        }
    }
}

void SceneManager::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is outside the build list");
        return;
    }
    Scene previous = active_;
    if (previous.isValid()) internal::hooks(engine_).destroySceneObjects(previous.id);
    Scene next{nextId_++, build_[static_cast<std::size_t>(buildIndex)].name, buildIndex};
    // Set before the builder runs, as are the building flags, so code in the builder sees the new
    // scene.
    active_ = next;
    building_ = true;
    buildingScene_ = next.id;
    internal::hooks(engine_).beginBuild();
    try {
        build_[static_cast<std::size_t>(buildIndex)].builder();
    } catch (const std::exception& ex) {
        // The switch isn't undone: the partly built scene stays active, and endBuild() still runs
        // to match beginBuild().
        Log::error("exception while building scene " + next.name + ": " + ex.what());
    }
    building_ = false;
    buildingScene_ = 0;
    internal::hooks(engine_).endBuild();
    internal::hooks(engine_).onSceneBuilt();
    try {
        activeSceneChanged.raise(previous, next);
        sceneLoaded.raise(next);
    } catch (const std::exception& ex) {
        Log::error(std::string("exception in a scene-change listener: ") + ex.what());
    }
}

}  // namespace engine

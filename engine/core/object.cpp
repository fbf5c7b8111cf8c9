/*
 * Gives objects their ids and class indices, attaches components, and turns requests on objects
 * and components into calls on the engine's hooks. Most functions only filter out null or note a
 * change, then leave the work to a hook or the routine runner. Attaching does more: it orders the
 * component list and swaps in a second transform for the first. Free functions and routine calls
 * use Engine::current(), while setActive, setEnabled and attachment use the engine stored in the
 * game object.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/routine_runner.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
std::atomic<std::uint64_t> g_nextToken{1};
}  // namespace

Object::Object() : life_(std::make_shared<Life>()), id_(g_nextId++) {}

const std::shared_ptr<Life>& lifeOf(const Object* object) { return object->life(); }

ListenerToken detail::nextListenerToken() { return g_nextToken++; }

// The first class asked about gets 1, the next 2, and a repeated one gets its stored number back.
// The size is read before the insertion, hence the + 1, and 0 stays reserved for components not
// yet attached.
std::uint32_t detail::classIndexOf(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint32_t> indices;
    std::lock_guard lock(mutex);
    auto [it, added] = indices.try_emplace(type, static_cast<std::uint32_t>(indices.size() + 1));
    return it->second;
}

void destroy(Object* object) {
    if (object) internal::hooks(Engine::current()).destroyLater(object);
}

void destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) internal::hooks(Engine::current()).destroyLater(object);
    else internal::hooks(Engine::current()).destroyAfter(object, delaySeconds);
}

void destroyImmediate(Object* object) {
    if (object) internal::hooks(Engine::current()).destroyNow(object);
}

void dontDestroyOnLoad(GameObject* object) {
    if (object && object->alive()) internal::hooks(Engine::current()).markPersistent(object);
}

// ---- GameObject ----

GameObject::GameObject(std::string name, Engine& engine) : name_(std::move(name)), engine_(&engine) {}

GameObject* GameObject::create(std::string name) { return internal::hooks(Engine::current()).newObject(std::move(name)); }

void GameObject::setActive(bool active) {
    if (active != activeSelf_) SceneChanges::note();
    internal::hooks(*engine_).setActive(this, active);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    SceneChanges::note();
    // Set before the cast below so that its answer can be stored in the per-class table, which
    // index 0 bypasses; typeid on the reference yields the most derived class.
    c->classIndex_ = detail::classIndexOf(typeid(*c));
    if (auto* t = componentCast<Transform>(c)) {
        c->isTransform_ = true;
        if (transform_) {
            // A rectangle transform replaces the plain one, keeping its place in the tree.
            components_.push_back(std::move(component));
            // Needs the component already in the list, and makes the onComponentAdded call itself.
            replaceTransform(t);
            return;
        }
        transform_ = t;
        // The transform goes to the front even if other components came first; replaceTransform
        // relies on finding the old one at index 0.
        components_.insert(components_.begin(), std::move(component));
        internal::hooks(*engine_).onComponentAdded(c);
        return;
    }
    components_.push_back(std::move(component));
    internal::hooks(*engine_).onComponentAdded(c);
}

void GameObject::replaceTransform(Transform* next) {
    Transform* old = transform_;
    next->localPosition_ = old->localPosition_;
    next->localEuler_ = old->localEuler_;
    next->localScale_ = old->localScale_;
    next->parent_ = old->parent_;
    next->children_ = std::move(old->children_);
    old->children_.clear();
    for (Transform* child : next->children_) child->parent_ = next;
    // Swapping in place keeps the sibling order: [a, old, b] becomes [a, next, b].
    if (Transform* p = old->parent_) std::replace(p->children_.begin(), p->children_.end(), old, next);
    old->parent_ = nullptr;
    transform_ = next;
    SceneChanges::note();
    // The new transform takes the old one's first place; the old one is dropped.
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& u) { return u.get() == next; });
    // Taken out before the erase, which would otherwise delete the new transform. With [old, x,
    // next] the list shrinks to [old, x] and ends as [next, x].
    std::unique_ptr<Component> moved = std::move(*it);
    components_.erase(it);
    old->markDestroyed();
    std::unique_ptr<Component> retired = std::move(components_[0]);
    components_[0] = std::move(moved);
    internal::hooks(*engine_).retire(std::move(retired));
    next->onReplacedTransform();
    internal::hooks(*engine_).onComponentAdded(next);
}

Scene GameObject::scene() const {
    int id = sceneId();
    auto& sm = engine_->scenes();
    if (sm.activeScene().id == id) return sm.activeScene();
    if (sm.persistentScene().id == id) return sm.persistentScene();
    return Scene{id, "", -1};
}

// Read from the root, so a reparented child changes scene without needing its own sceneId_
// updated.
int GameObject::sceneId() const { return transform_->root()->gameObject_->sceneId_; }

// ---- Component ----

void Component::fixedUpdate() { defaultsReached_ |= 1; }
// A class overriding only update ends with 1 | 4 = 5 once the other two phases have reached their
// defaults. An override that calls the base sets its bit too.
void Component::update() { defaultsReached_ |= 2; }
void Component::lateUpdate() { defaultsReached_ |= 4; }

void Component::setEnabled(bool enabled) {
    if (enabled != enabled_) SceneChanges::note();
    // Without a game object there is no engine to tell, so the flag is simply stored.
    if (gameObject_) internal::hooks(*gameObject_->engine_).setEnabled(this, enabled);
    else enabled_ = enabled;
}

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    return internal::hooks(Engine::current()).routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { internal::hooks(Engine::current()).routines().stop(handle); }

void Component::stopAllRoutines() { internal::hooks(Engine::current()).routines().stopAll(this); }

void Component::invoke(const std::string& name, float delay, std::function<void()> call) {
    // The -1 sits where invokeRepeating passes its rate, so a repeating call with rate -1 would
    // make the same request as this one.
    internal::hooks(Engine::current()).routines().invoke(this, name, delay, -1, std::move(call));
}

void Component::invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
    internal::hooks(Engine::current()).routines().invoke(this, name, delay, rate, std::move(call));
}

void Component::cancelInvoke(const std::string& name) { internal::hooks(Engine::current()).routines().cancelInvoke(this, &name); }

void Component::cancelInvoke() { internal::hooks(Engine::current()).routines().cancelInvoke(this, nullptr); }

bool Component::isInvoking(const std::string& name) const {
    return internal::hooks(Engine::current()).routines().isInvoking(this, &name);
}

bool Component::isInvoking() const { return internal::hooks(Engine::current()).routines().isInvoking(this, nullptr); }

}  // namespace engine

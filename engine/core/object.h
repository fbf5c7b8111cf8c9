#pragma once
// Scene objects and their components, with the lifecycle callbacks the engine delivers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_changes.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
struct Scene;

// Base of everything with a life: objects and components.
class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the object is destroyed.
    bool alive() const { return alive_; }
    // Handles read null from now on; the engine frees the memory later.
    void markDestroyed() {
        alive_ = false;
        life_->alive = false;
        SceneChanges::note();
    }
    const std::shared_ptr<Life>& life() const { return life_; }
    std::uint64_t instanceId() const { return id_; }

private:
    friend class Engine;
    std::shared_ptr<Life> life_;
    std::uint64_t id_;
    bool alive_ = true;
};

// Destroys the object (with its children) or the component at the end of the frame; handles read
// null at once.
void destroy(Object* object);
void destroy(Object* object, float delaySeconds);
// Destroys now, running the disable and destroy callbacks before it returns.
void destroyImmediate(Object* object);
// Keeps the object's root alive across scene loads.
void dontDestroyOnLoad(GameObject* object);
// True for a null pointer or a destroyed object.
inline bool isNull(const Object* o) { return o == nullptr || !o->alive(); }

// A scene component. Lifecycle callbacks are delivered by the engine; exceptions thrown from them
// are logged with the object's name and the frame goes on.
class Component : public Object {
public:
    Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    // Only behaviours can be switched off; the transform is always enabled.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Lifecycle, in the order the engine calls them. A class that leaves fixedUpdate, update or
    // lateUpdate to these empty defaults is called in that phase no more once the default has been
    // reached (an override never needs to call them).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate();
    virtual void update();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

    // Routines owned by this component; they stop when it is disabled or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Calls by name after a delay of scaled time; several may be pending under one name.
    void invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void invokeRepeating(const std::string& name, float delaySeconds, float rateSeconds, std::function<void()> call);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;
    bool isInvoking() const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // The small index of the component's class, given when it is attached (0 before).
    std::uint32_t classIndex() const { return classIndex_; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    std::uint32_t classIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and onDisable not yet
    bool isTransform_ = false;
    bool awakePending_ = false;
    bool destroyCalled_ = false;
    // The frame phases (bits 1, 2, 4: fixed, update, late) whose default callback was reached.
    std::uint8_t defaultsReached_ = 0;
    std::size_t slot_ = 0;
    // Places in the engine's per-phase lists (fixed, update, late).
    std::uint32_t phaseSlots_[3] = {0, 0, 0};
};

namespace detail {
inline constexpr std::int32_t kCastUnknown = INT32_MIN;
inline constexpr std::int32_t kCastNone = INT32_MIN + 1;
// The index of a component class, the same for every component of it.
std::uint32_t classIndexOf(const std::type_info& type);
// Per target type, by class index: where a T sits inside a component of that class, or none.
template <class T>
std::vector<std::int32_t>& castTable() {
    static std::vector<std::int32_t> table;
    return table;
}
template <class T>
T* learnCast(Component* c) {
    T* t = dynamic_cast<T*>(c);
    const std::uint32_t k = c->classIndex();
    if (k == 0) return t;
    auto& table = castTable<T>();
    if (table.size() <= k) table.resize(k + 1, kCastUnknown);
    table[k] = t ? static_cast<std::int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kCastNone;
    return t;
}
}  // namespace detail

// The component as a T, or null: what dynamic_cast answers, learnt once per class and then read
// from a table. Main thread only.
template <class T>
T* componentCast(Component* c) {
    static_assert(!std::is_const_v<T>);
    if (!c) return nullptr;
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        const auto& table = detail::castTable<T>();
        const std::uint32_t k = c->classIndex();
        if (k < table.size()) {
            const std::int32_t offset = table[k];
            if (offset == detail::kCastNone) return nullptr;
            if (offset != detail::kCastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
        }
        return detail::learnCast<T>(c);
    }
}
template <class T>
const T* componentCast(const Component* c) {
    return componentCast<T>(const_cast<Component*>(c));
}

// An object in a scene: a name, an active flag, a layer, a tag, a transform and components.
class GameObject : public Object {
public:
    // A new active object at the root of the active scene (or of the scene being built).
    static GameObject* create(std::string name = "New Game Object");

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Adds a component; on an active object its creation step runs before this returns (unless a
    // scene or template is being built, then it runs when the build returns).
    template <class T, class... A>
    T* addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Scene scene() const;
    int sceneId() const;

private:
    friend class Engine;
    friend class Transform;
    friend void dontDestroyOnLoad(GameObject*);
    friend class Component;
    GameObject(std::string name, Engine& engine);
    void replaceTransform(Transform* next);
    void attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dormant_ = false;    // a template's prototype: never gets callbacks
    bool finalized_ = false;
    std::size_t slot_ = 0;
    int sceneId_ = 0;  // for roots; children take their root's
    Engine* engine_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Instantiates or finds components anywhere in the loaded scenes.
template <class T> T* findObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/transform.h"

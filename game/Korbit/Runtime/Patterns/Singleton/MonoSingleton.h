#pragma once
// A scene component of which one instance exists: found or created on first use, kept across
// scene loads unless the subclass says otherwise, and never created once the app quits.

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace framework {

// The single-instance rules on any cached-component base; T is the concrete component, which
// names its object through a static FullName().
template <class Base, class T>
class SingletonComponent : public Base {
public:
    // The registered instance: found among the active components, else created; null once the
    // app quits, or after the registered one was destroyed until another is created.
    static T* instance() {
        auto& s = statics();
        if (s.s_applicationIsQuitting || s.s_isDestroyed) return nullptr;
        if (engine::Engine::current().hasQuit()) return nullptr;
        if (!s.s_instance) s.s_instance = engine::findObjectOfType<T>();
        if (!s.s_instance) Instantiate();
        return s.s_instance.get();
    }
    // True while a registered instance is alive.
    static bool hasInstance() { return statics().s_instance.get() != nullptr; }
    static bool isDestroyed() { return statics().s_isDestroyed; }
    // Creates the instance on a new object named after T's full name, unless one is registered.
    static void Instantiate() {
        if (hasInstance()) return;
        auto* go = engine::GameObject::create(FullNameOf<T>());
        T* made = go->template addComponent<T>();
        // Inside a scene build the creation step runs later; register now all the same.
        if (!statics().s_instance && made->alive()) static_cast<SingletonComponent*>(made)->Register();
    }

protected:
    // False lets the instance die with its scene.
    virtual bool _dontDestroyOnLoad() const { return true; }
    // Creation step; subclasses that extend it call it first.
    virtual void OnCreated() {
        auto& s = statics();
        if (!s.s_instance) Register();
        else if (s.s_instance.get() != self()) engine::destroy(this->gameObjectCached());
    }
    // Destruction step.
    virtual void OnDestroyed() {
        auto& s = statics();
        if (!isRegistered()) return;
        s.s_instance.reset();
        s.s_isDestroyed = true;
    }
    // Quit step: no instance of T is handed out for the rest of the run.
    virtual void OnAppQuit() {
        auto& s = statics();
        s.s_instance.reset();
        s.s_isDestroyed = true;
        s.s_applicationIsQuitting = true;
    }

    void awake() final { OnCreated(); }
    void onDestroy() final { OnDestroyed(); }
    void onApplicationQuit() final { OnAppQuit(); }

private:
    struct Statics {
        engine::Handle<T> s_instance;
        bool s_applicationIsQuitting = false;
        bool s_isDestroyed = false;
    };
    static Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

    T* self() { return static_cast<T*>(this); }
    // True when the registration refers to this component, even once it is destroyed.
    bool isRegistered() const {
        const auto& reg = statics().s_instance;
        return reg.is(static_cast<const T*>(this)) && reg.lifeBlock() == this->life();
    }
    void Register() {
        auto& s = statics();
        s.s_isDestroyed = false;
        s.s_instance = self();
        if (_dontDestroyOnLoad()) engine::dontDestroyOnLoad(this->gameObjectCached());
    }
};

template <Build B, class T>
using MonoSingleton = SingletonComponent<MonoCached<B>, T>;

}  // namespace framework

namespace Korbit {
template <class T>
using MonoSingleton = framework::MonoSingleton<framework::KorbitBuild, T>;
}

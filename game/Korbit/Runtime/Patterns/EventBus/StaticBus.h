#pragma once
// The typed static event bus: one listener list per event class and build; a post runs, in
// subscription order, the listeners held when it starts.
//
//   void OnEnable() { Korbit::StaticBus<EventLevelComplete>::Subscribe(this, &Hud::StaticBus_LevelComplete); }
//   void OnDisable() { Korbit::StaticBus<EventLevelComplete>::Unsubscribe(this, &Hud::StaticBus_LevelComplete); }
//   Korbit::StaticBus<EventLevelComplete>::Post(EventLevelComplete{...});

#include <concepts>
#include <functional>

#include "Korbit/Runtime/Patterns/EventBus/IEvent.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace framework {

template <Build B, class T>
    requires std::derived_from<T, IEvent<B>>
class StaticBus {
public:
    // A member function of the subscriber; one that is an engine object is skipped and dropped
    // once destroyed. The same pair may be added more than once and then runs once per addition.
    template <class C, class M>
    static void Subscribe(C* subscriber, M method) {
        s_Action().add(subscriber, method);
    }
    // Removes the last equal (subscriber, method) entry; one that is not there changes nothing.
    template <class C, class M>
    static void Unsubscribe(C* subscriber, M method) {
        s_Action().remove(subscriber, method);
    }
    // A free callable, removed by the returned token.
    static engine::ListenerToken Subscribe(std::function<void(T&)> listener) { return s_Action().add(std::move(listener)); }
    static void Unsubscribe(engine::ListenerToken token) { s_Action().remove(token); }

    // Runs every listener at once with the same event object; a listener's exception ends the
    // post and reaches the poster.
    static void Post(T& event) { s_Action().raise(event); }
    static void Post(T&& event) { s_Action().raise(event); }
    // For events without a payload.
    static void Post() {
        T event{};
        s_Action().raise(event);
    }

private:
    struct Statics {
        engine::Event<T&> s_Action;
    };
    static engine::Event<T&>& s_Action() { return engine::Engine::current().perRun<Statics>().s_Action; }
};

}  // namespace framework

namespace Korbit {
template <class T>
using StaticBus = framework::StaticBus<framework::KorbitBuild, T>;
}

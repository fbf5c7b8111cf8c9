#pragma once
// Multicast event lists: listeners run in the order added, duplicates allowed, removal takes the
// last equal entry, and a raise runs the list held when it starts. A listener tied to an engine
// object is skipped (and dropped) once that object is destroyed.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Object;

// Identifies a listener added without a method: returned by add, passed to remove.
using ListenerToken = std::uint64_t;

namespace detail {
ListenerToken nextListenerToken();
}

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // A member function of a target; equal (target, method) pairs are the same listener.
    template <class C, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    void add(C* target, M method) {
        Entry e;
        e.key = makeKey(target, method);
        e.fn = [target, method](Args... args) { (target->*method)(args...); };
        if constexpr (std::is_base_of_v<Object, C>) e.life = target->life();
        append(std::move(e));
    }
    template <class C, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    void remove(C* target, M method) {
        removeKey(makeKey(target, method));
    }

    // A free callable; remove it with the returned token.
    ListenerToken add(Fn fn) { return addTied(nullptr, std::move(fn)); }
    // A callable that lives only as long as the owner object.
    ListenerToken add(const Object* owner, Fn fn) { return addTied(owner, std::move(fn)); }
    void remove(ListenerToken token) {
        Key k{};
        k.token = token;
        removeKey(k);
    }

    // Calls the listeners held now; an exception from one stops the raise and reaches the caller.
    void raise(Args... args) const {
        auto snapshot = list_;
        if (!snapshot) return;
        bool sawDead = false;
        for (const Entry& e : *snapshot) {
            if (e.life && !e.life->alive) { sawDead = true; continue; }
            e.fn(args...);
        }
        if (sawDead) dropDead();
    }
    void operator()(Args... args) const { raise(args...); }

    bool empty() const { return !list_ || list_->empty(); }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    void clear() { list_.reset(); }

private:
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        ListenerToken token = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Fn fn;
        std::shared_ptr<Life> life;
    };

    template <class C, class M>
    static Key makeKey(C* target, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key k;
        k.target = target;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    ListenerToken addTied(const Object* owner, Fn fn);
    void append(Entry e) {
        auto next = list_ ? std::make_shared<std::vector<Entry>>(*list_) : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        list_ = std::move(next);
    }
    void removeKey(const Key& k) {
        if (!list_) return;
        for (auto i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == k) {
                auto next = std::make_shared<std::vector<Entry>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }
    void dropDead() const {
        if (!list_) return;
        auto next = std::make_shared<std::vector<Entry>>();
        for (const Entry& e : *list_)
            if (!e.life || e.life->alive) next->push_back(e);
        list_ = std::move(next);
    }

    mutable std::shared_ptr<const std::vector<Entry>> list_;
};

}  // namespace engine

#include "engine/core/object_life.h"

namespace engine {
template <class... Args>
ListenerToken Event<Args...>::addTied(const Object* owner, Fn fn) {
    Entry e;
    e.key.token = detail::nextListenerToken();
    e.fn = std::move(fn);
    if (owner) e.life = lifeOf(owner);
    ListenerToken t = e.key.token;
    append(std::move(e));
    return t;
}
}  // namespace engine

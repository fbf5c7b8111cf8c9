#pragma once
// Weak handles to engine objects: cheap to copy, safe to hold, null once the object is destroyed.

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown where a destroyed or missing object is used, as a null reference would be.
class NullReferenceError : public std::runtime_error {
public:
    explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// Shared between an object and its handles; outlives the object.
struct Life {
    bool alive = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Any object type with a life() accessor (objects and components).
    Handle(T* object) : ptr_(object) {
        if (object) life_ = object->life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : life_(other.lifeBlock()), ptr_(other.raw()) {}

    // The object, or null once it is destroyed.
    T* get() const { return ptr_ && life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw NullReferenceError("The object of type you are trying to access has been destroyed or was never set");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when it refers to this object, alive or not.
    bool is(const void* object) const { return ptr_ == object && ptr_ != nullptr; }
    // The pointer it was made from, even after destruction; only for identity tests.
    T* raw() const { return ptr_; }
    const std::shared_ptr<Life>& lifeBlock() const { return life_; }
    void reset() { life_.reset(); ptr_ = nullptr; }

    template <class U>
    Handle<U> cast() const {
        return Handle<U>(dynamic_cast<U*>(get()));
    }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine

#pragma once
// A pool of reusable items: made on demand, handed out with a get step, taken back with a release
// step, and discarded beyond the most inactive items it keeps.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// Thrown when an item is released into a pool that already holds it.
class PoolReleaseError : public std::logic_error {
public:
    PoolReleaseError() : std::logic_error("Trying to release an object that has already been released to the pool.") {}
};

template <class T>
class ObjectPool {
public:
    // What the pool does with an item; only create is required.
    struct Steps {
        std::function<T()> create;
        std::function<void(T&)> onGet;
        std::function<void(T&)> onRelease;
        std::function<void(T&)> onDiscard;
    };

    // collectionCheck: releasing an item that is already inactive throws PoolReleaseError.
    explicit ObjectPool(Steps steps, bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : steps_(std::move(steps)), collectionCheck_(collectionCheck), maxSize_(std::max(maxSize, 1)) {
        if (!steps_.create) throw std::invalid_argument("ObjectPool needs a create step");
        inactive_.reserve(static_cast<std::size_t>(std::max(defaultCapacity, 0)));
    }
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The last released item, or a new one; the get step runs on it.
    T get() {
        T item;
        if (inactive_.empty()) {
            item = steps_.create();
            ++countAll_;
        } else {
            item = std::move(inactive_.back());
            inactive_.pop_back();
        }
        if (steps_.onGet) steps_.onGet(item);
        return item;
    }

    // Runs the release step, then keeps the item, or discards it when the pool is full.
    void release(T item) {
        if (collectionCheck_ && std::find(inactive_.begin(), inactive_.end(), item) != inactive_.end())
            throw PoolReleaseError();
        if (steps_.onRelease) steps_.onRelease(item);
        if (static_cast<int>(inactive_.size()) < maxSize_) {
            inactive_.push_back(std::move(item));
        } else {
            --countAll_;
            if (steps_.onDiscard) steps_.onDiscard(item);
        }
    }

    // Discards every inactive item; items handed out stay counted until they come back.
    void clear() {
        auto items = std::move(inactive_);
        inactive_.clear();
        countAll_ -= static_cast<int>(items.size());
        if (steps_.onDiscard)
            for (T& item : items) steps_.onDiscard(item);
    }

    bool contains(const T& item) const { return std::find(inactive_.begin(), inactive_.end(), item) != inactive_.end(); }
    int countAll() const { return countAll_; }
    int countInactive() const { return static_cast<int>(inactive_.size()); }
    int countActive() const { return countAll_ - countInactive(); }
    int maxSize() const { return maxSize_; }
    bool collectionCheck() const { return collectionCheck_; }

private:
    Steps steps_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<T> inactive_;
};

}  // namespace engine

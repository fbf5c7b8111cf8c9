// Counts heap allocations in this test program, to show that running tweens allocate nothing per frame.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

namespace {
// Atomic because any thread may allocate. It is constant-initialised, so it is ready even for
// allocations made by static constructors before main.
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global allocator for the whole program, so library allocations are counted too. A
// size of 0 becomes 1 because malloc(0) may return null, which would be mistaken for running out
// of memory.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
// The array forms forward to the single forms, so each allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every form of delete frees what the forms above took from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace engine;

class TweenAllocationTest : public testing_support::EngineTest {};

TEST_F(TweenAllocationTest, RunningTweensWithCallbacksAllocateNothingPerFrame) {
    float values[64] = {};
    int updates = 0, steps = 0;
    double sum = 0;
    for (float& v : values) {
        // Captures too big for a function's inline buffer: a copy of them would allocate.
        tweens::to([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 10.0f)
            .setLoops(-1, LoopType::Yoyo)
            .onUpdate([&updates, &sum, &v] {
                ++updates;
                sum += v;
            })
            .onStepComplete([&steps, &sum, &v] {
                ++steps;
                sum -= v;
            });
    }
    TweenManager& manager = TweenManager::current();
    manager.update(UpdateType::Normal, 0.01f, 0.01f);  // starts them
    // Read after the first update, so that what creating and starting the tweens allocates stays
    // out of the count.
    const long before = g_allocations.load();
    // 200 updates of 0.5 s make 100 s, about ten passes of 10 s, so loop turns and step callbacks
    // are covered as well as plain frames.
    for (int i = 0; i < 200; ++i) manager.update(UpdateType::Normal, 0.5f, 0.5f);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // 64 tweens, each updated once by the starting call and 200 times in the loop.
    EXPECT_EQ(updates, 64 * 201);
    EXPECT_GT(steps, 0);
}

// The callback overwrites its own slot while it runs, so the running closure has to survive until
// it returns. Update 1 runs the first callback, updates 2 and 3 the second, which then clears
// itself, and updates 4 and 5 run none.
TEST_F(TweenAllocationTest, ACallbackMayReplaceOrClearItselfWhileRunning) {
    float value = 0;
    int first = 0, second = 0;
    Tween t = tweens::to([&] { return value; }, [&](float x) { value = x; }, 1.0f, 1.0f);
    t.onUpdate([&] {
        ++first;
        t.onUpdate([&] {
            ++second;
            if (second == 2) t.onUpdate(nullptr);
        });
    });
    for (int i = 0; i < 5; ++i) TweenManager::current().update(UpdateType::Normal, 0.1f, 0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(TweenAllocationTest, SettingAnotherCallbackKeepsTheOneRunning) {
    float value = 0;
    int updates = 0, completes = 0;
    Tween t = tweens::to([&] { return value; }, [&](float x) { value = x; }, 1.0f, 1.0f);
    t.onUpdate([&] {
        ++updates;
        // Sets the completion callback again on every update; each replaces the last, so
        // completing counts 1 and not 10.
        t.onComplete([&] { ++completes; });
    });
    // The tween needs ten updates of 0.1 s; the two extra ones find it finished and must call
    // nothing.
    for (int i = 0; i < 12; ++i) TweenManager::current().update(UpdateType::Normal, 0.1f, 0.1f);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completes, 1);
}

}  // namespace

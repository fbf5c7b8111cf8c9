#pragma once
// Delayed routines as C++20 coroutines. A routine belongs to a component, starts at once and runs
// until its first wait, and is stopped when its component is disabled or destroyed.
//
//   engine::Routine Blink(Sprite* s) { for (;;) { s->visible = !s->visible; co_await engine::Wait::seconds(0.5f); } }
//   startRoutine(Blink(sprite));
//
// Pass arguments by value: the coroutine frame outlives the caller's stack.
// Name a predicate that captures anything with a destructor before awaiting it
// (`auto ready = [s] {...}; co_await Wait::until(ready);`): GCC 12 destroys a lambda written
// inside a co_await expression twice.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a routine waits for before it goes on.
class Wait {
public:
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until };
    static Wait nextFrame() { return Wait(Kind::NextFrame); }
    static Wait endOfFrame() { return Wait(Kind::EndOfFrame); }
    static Wait fixedStep() { return Wait(Kind::FixedStep); }
    // Seconds of scaled game time: stands still at time scale 0.
    static Wait seconds(float s) { Wait w(Kind::Seconds); w.seconds_ = s; return w; }
    // Seconds of unscaled time.
    static Wait realtime(float s) { Wait w(Kind::RealSeconds); w.seconds_ = s; return w; }
    // Checked once a frame after the update step; goes on when the predicate holds.
    static Wait until(std::function<bool()> predicate) { Wait w(Kind::Until); w.predicate_ = std::move(predicate); return w; }
    static Wait whileTrue(std::function<bool()> predicate) {
        return until([p = std::move(predicate)] { return !p(); });
    }

    Kind kind() const { return kind_; }
    float secondsValue() const { return seconds_; }
    const std::function<bool()>& predicate() const { return predicate_; }

private:
    explicit Wait(Kind k) : kind_(k) {}
    Kind kind_;
    float seconds_ = 0;
    std::function<bool()> predicate_;
};

// Identifies a started routine; stopping a finished one does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        Wait wait = Wait::nextFrame();
        // Set when the routine waits on a child routine; the runner takes it over.
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter {
            promise_type& p;
            Wait w;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept { p.wait = std::move(w); }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Wait w) { return WaitAwaiter{*this, std::move(w)}; }

        // Waiting on another routine runs it to its end first.
        struct ChildAwaiter {
            promise_type& p;
            std::coroutine_handle<promise_type> c;
            bool await_ready() const noexcept { return !c; }
            void await_suspend(std::coroutine_handle<>) noexcept { p.child = c; }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child) { return ChildAwaiter{*this, child.release()}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    std::coroutine_handle<promise_type> handle() const { return h_; }
    // Gives up ownership of the coroutine frame.
    std::coroutine_handle<promise_type> release() { return std::exchange(h_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    std::coroutine_handle<promise_type> h_;
};

}  // namespace engine

#pragma once
// A small label-driven state machine: states with start, update and stop callbacks, changed by
// label; its owner calls Update each frame.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "Korbit/Runtime/Patterns/StateMachine/IStateMachine.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace Korbit {

namespace detail {
// An enum label by its name when the game gives one through ToString(label), else its value.
template <class L>
std::string LabelText(const L& label) {
    if constexpr (requires { ToString(label); }) return std::string(ToString(label));
    else if constexpr (std::is_enum_v<L>) return fmt::format("{}", static_cast<std::underlying_type_t<L>>(label));
    else return fmt::format("{}", label);
}
}  // namespace detail

// Thrown by ChangeState for a label that was never added.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& what) : std::out_of_range(what) {}
};

template <class TLabel>
class StateMachine {
public:
    using Action = std::function<void()>;

    class State {
    public:
        State(TLabel lable, Action onStart, Action onUpdate, Action onStop)
            : lable(std::move(lable)), onStart(std::move(onStart)), onStop(std::move(onStop)), onUpdate(std::move(onUpdate)) {}
        TLabel lable;
        Action onStart;
        Action onStop;
        Action onUpdate;
    };

    std::map<TLabel, std::shared_ptr<State>> stateDictionary;
    std::shared_ptr<State> currentState;
    std::shared_ptr<State> previousState;
    engine::Event<> OnStateChanged;

    // Adds a state, replacing any state stored under the label; missing callbacks stay empty.
    void AddState(TLabel label, Action onStart = {}, Action onUpdate = {}, Action onStop = {}) {
        stateDictionary[label] = std::make_shared<State>(label, std::move(onStart), std::move(onUpdate), std::move(onStop));
    }
    // The object's Init runs at once; its OnStart, OnUpdate and OnStop become the callbacks.
    void AddState(TLabel label, std::shared_ptr<IStateMachine> state) {
        state->Init();
        AddState(
            std::move(label), [state] { state->OnStart(); }, [state] { state->OnUpdate(); }, [state] { state->OnStop(); });
    }
    // Entering the state starts the sub-machine at startLabel; updating it updates the sub-machine;
    // leaving it leaves the sub-machine where it is.
    template <class T2>
    void AddState(TLabel label, std::shared_ptr<StateMachine<T2>> subMachine, T2 startLabel) {
        AddState(
            std::move(label), [subMachine, startLabel] { subMachine->ChangeState(startLabel); },
            [subMachine] { subMachine->Update(); });
    }

    // Stops the current state, then starts the new one (also when it is the same label) and raises
    // OnStateChanged. An unknown label throws KeyNotFoundError after the old state's stop.
    void ChangeState(const TLabel& label) {
        previousState = currentState;
        if (currentState && currentState->onStop) currentState->onStop();
        auto it = stateDictionary.find(label);
        if (it == stateDictionary.end())
            throw KeyNotFoundError("The given key '" + detail::LabelText(label) + "' was not present in the dictionary.");
        currentState = it->second;
        if (currentState->onStart) currentState->onStart();
        OnStateChanged.raise();
    }
    void Update() {
        if (currentState && currentState->onUpdate) currentState->onUpdate();
    }

    // The current label; engine::NullReferenceError before the first change.
    const TLabel& CurrentState() const { return Require(currentState).lable; }
    void CurrentState(const TLabel& label) { ChangeState(label); }
    // The previous label, or the current one when there is no previous.
    const TLabel& PreviousState() const { return Require(previousState ? previousState : currentState).lable; }

    std::string ToString() const { return detail::LabelText(CurrentState()); }

private:
    static const State& Require(const std::shared_ptr<State>& state) {
        if (!state) throw engine::NullReferenceError("The state machine has no current state yet");
        return *state;
    }
};

}  // namespace Korbit

#pragma once
// An object that acts as one state of a StateMachine.

namespace Korbit {

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    // Called once, when the object is added as a state.
    virtual void Init() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnStop() = 0;
};

}  // namespace Korbit

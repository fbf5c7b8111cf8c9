#pragma once
// Components on a collider's object implement this to hear 2D triggers start and stop touching.
// Pairs (at least one side a trigger, not parts of one object or body) are found at each fixed step.
// A collider switched off or deactivated ends its pairs at once, a destroyed one by the next fixed
// step or the end of its frame: the other side hears the exit, and so does its own object while it
// is still active. Only enabled handlers on active objects hear anything, and nobody hears an exit
// without its enter.

namespace engine {

class Collider2D;

class TriggerHandler2D {
public:
    virtual ~TriggerHandler2D() = default;
    // `other` is the collider on the far side of the pair.
    virtual void onTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void onTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace engine

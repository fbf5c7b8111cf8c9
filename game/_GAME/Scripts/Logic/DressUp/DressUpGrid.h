#pragma once
// The dress-up scene's grid of the selected type's costumes over a recycling list; cells filled by
// one refill pop in one after another.

#include <vector>

#include "_GAME/Scripts/Logic/Costume/CostumeType.h"
#include "_GAME/Scripts/Logic/ScrollRectLoop/ScrollRectLoopPrefab.h"

namespace Game {

class Costume;

class DressUpGrid : public ScrollRectLoopPrefab {
public:
    // Seconds between the pops of cells filled by one refill.
    static constexpr float PopInterval = 0.03f;

    // Shows the type's costumes from the start, once the list is set up.
    void Construct(CostumeType type);
    void ProvideData(engine::Transform* target, int index) override;

    const std::vector<Costume*>& costumes() const { return _costumes; }
    float delay() const { return _delay; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    // Cells filled in later frames (by scrolling) appear without the pop.
    void update() override;

private:
    std::vector<Costume*> _costumes;
    float _delay = 0;
};

}  // namespace Game

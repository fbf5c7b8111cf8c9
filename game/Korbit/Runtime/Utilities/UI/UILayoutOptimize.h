#pragma once
// Lets a layout group lay its children out once, for a few frames, and then switches it off.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/layout.h"

namespace Korbit {

class UILayoutOptimize : public engine::Component {
public:
    int _waitForFrameCount = 1;

    // Restarts the pass: the group on now, off after _waitForFrameCount ends of frame.
    void HandleOptimize();
    engine::LayoutGroup* layoutGroup();

protected:
    void onEnable() override { HandleOptimize(); }
    void onDisable() override;

private:
    engine::Routine IEHandleOptimize();
    engine::Handle<engine::LayoutGroup> _layoutGroup;
};

}  // namespace Korbit

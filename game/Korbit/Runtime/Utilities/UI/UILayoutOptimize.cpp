/*
 * Keeps a layout group enabled while a routine counts frames. A restart stops the running routine
 * first, so an older count cannot switch the group off early.
 */
#include "Korbit/Runtime/Utilities/UI/UILayoutOptimize.h"

namespace Korbit {

engine::LayoutGroup* UILayoutOptimize::layoutGroup() {
    if (!_layoutGroup) _layoutGroup = getComponent<engine::LayoutGroup>();
    if (!_layoutGroup) throw engine::NullReferenceError("UILayoutOptimize on " + name() + " has no layout group");
    return _layoutGroup.get();
}

void UILayoutOptimize::HandleOptimize() {
    stopAllRoutines();
    startRoutine(IEHandleOptimize());
}

engine::Routine UILayoutOptimize::IEHandleOptimize() {
    layoutGroup()->setEnabled(true);
    for (int i = 0; i < _waitForFrameCount; ++i) co_await engine::Wait::endOfFrame();
    layoutGroup()->setEnabled(false);
}

// Disabling may come before the routine's last step, so the group is switched off here too.
void UILayoutOptimize::onDisable() { layoutGroup()->setEnabled(false); }

}  // namespace Korbit

/*
 * Finds the scroll view on first use, keeps it in a handle, and moves it to its start position.
 */
#include "Korbit/Runtime/Utilities/UI/UIScrollViewRestore.h"

namespace Korbit {

engine::ScrollRect* UIScrollViewRestore::scrollRect() {
    if (!_scrollRect) {
        _scrollRect = getComponent<engine::ScrollRect>();
        if (!_scrollRect) _scrollRect = getComponentInChildren<engine::ScrollRect>();
    }
    return _scrollRect.get();
}

void UIScrollViewRestore::Restore() {
    engine::ScrollRect* view = scrollRect();
    if (!view) throw engine::NullReferenceError("UIScrollViewRestore on " + name() + " has no scroll view");
    // Vertically 1 is the top, horizontally 0 is the left; an axis that does not scroll is left
    // alone.
    if (view->vertical()) view->setVerticalNormalizedPosition(1);
    if (view->horizontal()) view->setHorizontalNormalizedPosition(0);
}

}  // namespace Korbit

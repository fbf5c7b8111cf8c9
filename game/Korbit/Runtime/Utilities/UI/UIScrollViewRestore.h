#pragma once
// Puts a scroll view back at its start each time it is shown: the top, and the left end.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Korbit {

class UIScrollViewRestore : public engine::Component {
public:
    void Restore();
    // The object's own, else the first among its children (then held).
    engine::ScrollRect* scrollRect();

protected:
    void onEnable() override { Restore(); }

private:
    engine::Handle<engine::ScrollRect> _scrollRect;
};

}  // namespace Korbit

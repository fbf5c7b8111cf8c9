#pragma once
// A floating text: a label that lives for a while, faded through the nearest canvas group.

#include "Korbit/Runtime/Mono/MonoCachedAll.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace Korbit {

class UIFloatingTextBase : public MonoUICached {
public:
    // The text's lifetime in seconds.
    virtual float liveTime() const { return _liveTime; }
    void setLiveTime(float seconds) { _liveTime = seconds; }
    // Its own group, else the nearest one among its parents.
    virtual engine::CanvasGroup* CanvasGroup() {
        if (!_canvasGroup) _canvasGroup = getComponentInParent<engine::CanvasGroup>();
        return _canvasGroup.get();
    }
    // Its own label, else the first among its children.
    engine::Text* text() {
        if (!_text) _text = getComponentInChildren<engine::Text>(true);
        return _text.get();
    }

protected:
    // Creation step; subclasses that extend it call it first.
    virtual void OnCreated() { text(); }
    void awake() final { OnCreated(); }

    engine::Handle<engine::Text> _text;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    float _liveTime = 0;
};

}  // namespace Korbit

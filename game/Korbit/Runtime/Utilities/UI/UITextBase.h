#pragma once
// Holds the rich-text label on the same object, cached at creation.

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace framework {

template <Build B>
class UITextBase : public engine::Component {
public:
    engine::Text* text() {
        if (!_text) _text = getComponent<engine::Text>();
        return _text.get();
    }

protected:
    // Creation step; subclasses that extend it call it first.
    virtual void OnCreated() { _text = getComponent<engine::Text>(); }
    void awake() final { OnCreated(); }

    engine::Handle<engine::Text> _text;
};

}  // namespace framework

namespace Korbit {
using UITextBase = framework::UITextBase<framework::KorbitBuild>;
}  // namespace Korbit

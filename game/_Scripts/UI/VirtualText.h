#pragma once
// A win screen label that counts up to the drawn gem reward times `multiple` when it starts.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Text;
}

class VirtualText : public engine::Component {
public:
    static constexpr float CountTime = 1.5f;

    engine::Handle<engine::Text> text;
    int multiple = 1;
    // Seconds before the count starts.
    float delay = 0;

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::Tween count_;
};

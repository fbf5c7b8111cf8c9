#pragma once
// A decorative counter: its label counts up to a random number shortly after it starts.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace engine {
class Text;
}

class HearthCount : public engine::Component {
public:
    // Its own label, looked up when it starts.
    engine::Handle<engine::Text> text;

protected:
    void start() override;
    void onDestroy() override { _tween.kill(); }

private:
    engine::Tween _tween;
};

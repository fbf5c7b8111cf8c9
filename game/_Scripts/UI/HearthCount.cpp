/*
 * Counts a label from 0 to a random target over two seconds, after a two-second delay, throwing if
 * there is no label; destroying the component kills the tween.
 */
#include "_Scripts/UI/HearthCount.h"

#include <string>

#include "engine/core/time.h"
#include "engine/ui/text.h"

void HearthCount::start() {
    text = getComponent<engine::Text>();
    if (!text) throw engine::NullReferenceError("HearthCount on " + name() + " has no label");
    const int target = engine::Random::range(250, 750);
    engine::Handle<engine::Text> label = text;
    _tween = engine::tweens::counter(0, target, 2.0f, [label](int value) {
                 if (label) label->setText(std::to_string(value));
             })
                 .setDelay(2.0f)
                 .setTarget(this);
}

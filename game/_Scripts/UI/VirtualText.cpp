/*
 * Reads the gem reward once at start, multiplies it and lets a delayed tween write the rising
 * whole number into the label; without a manager the target is 0.
 */
#include "_Scripts/UI/VirtualText.h"

#include <string>

#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

void VirtualText::start() {
    const CleanManager* manager = CleanManager::instance();
    const int to = (manager ? manager->winGemReward : 0) * multiple;
    // The callback captures this handle instead of the component.
    engine::Handle<engine::Text> label = text;
    if (label) label->setText("0");
    count_ = engine::tweens::counter(0, to, CountTime, [label](int value) {
                 if (label) label->setText(std::to_string(value));
             })
                 .setDelay(delay)
                 .setTarget(gameObject());
}

void VirtualText::onDestroy() { count_.kill(); }

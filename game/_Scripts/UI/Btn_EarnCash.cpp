/*
 * Copies the reward once, so later changes do not reach the label; without a CleanManager, gem
 * keeps its preset value.
 */
#include "_Scripts/UI/Btn_EarnCash.h"

#include <string>

#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "engine/ui/text.h"

void Btn_EarnCash::start() {
    if (CleanManager* manager = CleanManager::instance()) gem = manager->winGemReward;
    if (engine::Text* label = gemtxt.get()) label->setText(std::to_string(gem));
}

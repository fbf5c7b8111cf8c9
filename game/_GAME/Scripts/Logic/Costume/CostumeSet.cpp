/*
 * Answers which costume of a set fills a given slot, through a map built on the first lookup, and
 * unlocks the set's listed costumes in one pass.
 */
#include "_GAME/Scripts/Logic/Costume/CostumeSet.h"

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "engine/core/log.h"

namespace Game {

void CostumeSet::setCostumes(std::vector<Costume*> costumes) {
    _costumes = std::move(costumes);
    // The map holds pointers from the old list, so it is dropped and the next GetCostumeByType
    // rebuilds it.
    _dict.reset();
}

void CostumeSet::setBodyColor(Costume* bodyColor) {
    _bodyColor = bodyColor;
    _dict.reset();
}

Costume* CostumeSet::GetCostumeByType(CostumeType type) {
    if (!_dict) {
        auto& dict = _dict.emplace();
        auto add = [&dict](Costume* costume) {
            if (!costume) return;
            // Two costumes of one slot is a designer error: the first one stays.
            if (!dict.emplace(costume->type(), costume).second)
                engine::Log::error(fmt::format("CostumeSet: two costumes of type {} ('{}' and '{}')",
                                               static_cast<int>(costume->type()), dict[costume->type()]->skin(),
                                               costume->skin()));
        };
        for (Costume* c : _costumes) add(c);
        // Added last, so a listed costume of the same type wins over the body colour.
        add(_bodyColor);
    }
    auto it = _dict->find(type);
    return it == _dict->end() ? nullptr : it->second;
}

// With five costumes of which two are unlocked, three get unlocked and the answer is 2. Null
// entries count for nothing, and _bodyColor is not visited.
int CostumeSet::UnlockAll() {
    int ownedBefore = 0;
    for (Costume* c : _costumes) {
        if (!c) continue;
        CostumeData& data = c->data();
        if (!data.isUnlocked()) data.Unlock();
        else ++ownedBefore;
    }
    return ownedBefore;
}

}  // namespace Game

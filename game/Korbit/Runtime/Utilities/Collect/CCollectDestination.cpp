/*
 * Keeps a stack of enabled destinations for each config and counts the items that reach each
 * destination. ReturnBegin raises the expected number, then Return and ReturnCancel settle items
 * against it. Both counters drop to zero once nothing is outstanding, so effects that overlap
 * share one running fraction.
 */
#include "Korbit/Runtime/Utilities/Collect/CCollectDestination.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Korbit {
namespace {

struct Destinations {
    std::map<const CCollectConfig*, std::vector<engine::Handle<CCollectDestination>>> destinationDict;
};
Destinations& destinations() { return engine::Engine::current().perRun<Destinations>(); }

}  // namespace

engine::Vec3 CCollectDestination::position() {
    if (engine::Transform* target = _target.get()) return target->position();
    return transformCached()->position();
}

void CCollectDestination::ReturnBegin(int valueCount, int spawnCount) {
    _returnExpect += spawnCount;
    eventReturnBegin.raise(valueCount);
}

// With 4 items expected, the calls raise 0.25, 0.5, 0.75 and 1. The counters are cleared before
// the last event, so a listener that begins another effect starts from zero.
void CCollectDestination::Return() {
    ++_returnCount;
    if (_returnCount >= _returnExpect) {
        _returnCount = 0;
        _returnExpect = 0;
        eventReturn.raise(1.0f);
        return;
    }
    eventReturn.raise(static_cast<float>(_returnCount) / static_cast<float>(_returnExpect));
}

void CCollectDestination::ReturnEnd() { eventReturnEnd.raise(); }

void CCollectDestination::ReturnCancel(int count) {
    if (count <= 0 || _returnExpect <= 0) return;
    // With 5 expected and 3 arrived, cancelling 2 leaves 3 of 3, so the closing 1 is raised here
    // because no further arrival will do it.
    _returnExpect = std::max(_returnExpect - count, 0);
    if (_returnExpect == 0) {
        _returnCount = 0;
        return;
    }
    // The items still on their way had all arrived: the counter is full.
    if (_returnCount >= _returnExpect) {
        _returnCount = 0;
        _returnExpect = 0;
        eventReturn.raise(1.0f);
    }
}

void CCollectDestination::onEnable() { CCollectDestinationHelper::Push(this); }
void CCollectDestination::onDisable() { CCollectDestinationHelper::Pop(this); }

void CCollectDestinationHelper::Push(CCollectDestination* destination) {
    destinations().destinationDict[destination->config()].emplace_back(destination);
}

// Looks under the config held now, so _config must stay the same between enabling and disabling.
void CCollectDestinationHelper::Pop(CCollectDestination* destination) {
    auto& dict = destinations().destinationDict;
    auto it = dict.find(destination->config());
    if (it == dict.end()) return;
    auto& stack = it->second;
    for (auto i = stack.size(); i-- > 0;)
        if (stack[i].is(destination)) {
            stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

CCollectDestination* CCollectDestinationHelper::Get(const CCollectConfig* config) {
    auto& dict = destinations().destinationDict;
    auto it = dict.find(config);
    if (it == dict.end()) return nullptr;
    // Searches from the newest entry down and passes over handles whose destination has died.
    for (auto i = it->second.size(); i-- > 0;)
        if (CCollectDestination* d = it->second[i].get()) return d;
    return nullptr;
}

}  // namespace Korbit

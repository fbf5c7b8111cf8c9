#pragma once
// Keeps one live copy of each costume's preview object for the run, made on first request.

#include <map>
#include <string_view>

#include "Vantel/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace Game {

class Costume;

class CostumePrefabManager : public Vantel::MonoSingleton<CostumePrefabManager> {
public:
    static std::string_view FullName() { return "Game.CostumePrefabManager"; }

    // The costume's preview copy, activated; made again when the last one was destroyed. Null
    // for a null costume or one without a template.
    engine::GameObject* Get(Costume* costume);

private:
    std::map<const Costume*, engine::Handle<engine::GameObject>> _dict;
};

}  // namespace Game

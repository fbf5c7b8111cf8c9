#pragma once
// The template's empty single instance, kept across scene loads; nothing uses it.

#include <string_view>

#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"

namespace Game {

class GameSingleton : public Korbit::MonoSingleton<GameSingleton> {
public:
    static std::string_view FullName() { return "Game.GameSingleton"; }
};

}  // namespace Game

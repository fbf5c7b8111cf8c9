#pragma once
// An outfit set of the catalogue: its costumes and an optional body colour.

#include <map>
#include <optional>
#include <vector>

#include "_GAME/Scripts/Logic/Costume/CostumeType.h"

namespace Game {

class Costume;

class CostumeSet {
public:
    const std::vector<Costume*>& costumes() const { return _costumes; }
    void setCostumes(std::vector<Costume*> costumes);
    Costume* bodyColor() const { return _bodyColor; }
    void setBodyColor(Costume* bodyColor);

    // The set's costume of that type, or null.
    Costume* GetCostumeByType(CostumeType type);
    // Unlocks every locked, priced costume of the set; answers how many were owned or free before.
    int UnlockAll();

    // Designer fields. Catalogue costumes live as long as the run.
    std::vector<Costume*> _costumes;
    Costume* _bodyColor = nullptr;

private:
    // Built on first use, never saved.
    std::optional<std::map<CostumeType, Costume*>> _dict;
};

}  // namespace Game

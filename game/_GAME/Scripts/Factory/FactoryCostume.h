#pragma once
// The costume catalogue: every costume in designer order, the outfit sets, the body colours and
// the tab icons per type, with indexes by skin name and by type built once at start-up.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Vantel/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"
#include "_GAME/Scripts/Logic/Costume/CostumeSet.h"
#include "_GAME/Scripts/Logic/Costume/CostumeType.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace Game {

class Costume;

// The icons of one type's tab.
struct CostumeTypeConfig {
    engine::SpritePtr _icon;
    engine::SpritePtr _iconSelected;
};

class FactoryCostume : public Vantel::ScriptableObjectSingleton<FactoryCostume> {
public:
    static std::string_view FullName() { return "Game.FactoryCostume"; }

    // The start routine: builds the indexes once (a later call does nothing).
    static void InitOnRuntime();

    // The costume of that skin, or null. These getters throw engine::NullReferenceError when the
    // asset is missing, and build the indexes first when the start routine has not run.
    static Costume* GetCostume(std::string_view skin);
    // The type's costumes in catalogue order; empty when it has none.
    static const std::vector<Costume*>& GetCostumesByType(CostumeType type);
    static std::vector<CostumeTypeConfig>& typeConfigs();
    static std::vector<CostumeSet>& sets();
    static const std::vector<engine::Color>& bodyColors();

    // Designer fields. Costumes and set members are named by their preview templates in the
    // asset; each entry is that template's prototype, which lives for the run.
    std::vector<Costume*> _costumes;
    std::vector<CostumeSet> _sets;
    std::vector<engine::Color> _bodyColors;
    std::vector<CostumeTypeConfig> _typeConfigs;

    friend void from_json(const nlohmann::json& j, FactoryCostume& f);

private:
    void BuildIndexes();
    static FactoryCostume& indexed();

    std::optional<std::unordered_map<std::string, Costume*>> _costumeDictByName;
    std::map<CostumeType, std::vector<Costume*>> _costumeDictByType;
};

}  // namespace Game

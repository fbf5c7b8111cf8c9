/*
 * Reads the costume catalogue from JSON and answers lookups by skin and by type. Loading turns
 * template names into pointers to the Costume on each template's prototype. Two indexes are then
 * built from _costumes, by InitOnRuntime or by the first lookup through indexed(), so the list
 * must be complete by then: a costume added later is not indexed.
 */
#include "_GAME/Scripts/Factory/FactoryCostume.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite_assets.h"
#include "engine/core/template.h"

namespace Game {
namespace {

// The catalogue entry of a preview template named in the asset; null (and logged) when there is
// no such template or it carries no costume.
Costume* costumeOfTemplate(const nlohmann::json& name) {
    if (!name.is_string()) {
        // A null entry counts as deliberately blank and is skipped without a log line; other
        // non-strings are reported.
        if (!name.is_null()) engine::Log::error("FactoryCostume: a costume entry is not a template name");
        return nullptr;
    }
    const auto templateName = name.get<std::string>();
    auto prefab = engine::Template::find(templateName);
    Costume* costume = prefab ? prefab->prototype()->getComponent<Costume>() : nullptr;
    if (!costume) engine::Log::error(fmt::format("FactoryCostume: no costume template '{}'", templateName));
    return costume;
}

std::vector<Costume*> costumesOf(const nlohmann::json& names) {
    std::vector<Costume*> out;
    if (!names.is_array()) return out;
    // Unresolved names are dropped, not kept as nulls, so three names with one unknown give two
    // costumes and callers need no null check.
    for (const auto& name : names)
        if (Costume* c = costumeOfTemplate(name)) out.push_back(c);
    return out;
}

engine::Color colorOf(const nlohmann::json& j) {
    engine::Color c;
    // Anything but an array of at least three components gives the default colour; a component
    // that is not a number makes get throw.
    if (!j.is_array() || j.size() < 3) return c;
    c.r = j[0].get<float>();
    c.g = j[1].get<float>();
    c.b = j[2].get<float>();
    // Alpha is optional: [1, 0, 0] reads as opaque red, [1, 0, 0, 0.5] as half transparent.
    c.a = j.size() > 3 ? j[3].get<float>() : 1.0f;
    return c;
}

}  // namespace

void FactoryCostume::InitOnRuntime() {
    if (FactoryCostume* f = instance()) f->BuildIndexes();
}

void FactoryCostume::BuildIndexes() {
    // The optional doubles as the "already built" flag, which is why an empty catalogue is also
    // indexed just once.
    if (_costumeDictByName) return;
    auto& byName = _costumeDictByName.emplace();
    _costumeDictByType.clear();
    for (Costume* costume : _costumes) {
        // Filed by type before the name check, so a costume with a duplicate name is still listed
        // under its type though GetCostume returns the first one.
        _costumeDictByType[costume->type()].push_back(costume);
        // A duplicate name is a designer error: the first costume keeps it and the rest of the
        // catalogue is still indexed.
        if (!byName.emplace(costume->skin(), costume).second)
            engine::Log::error(fmt::format("FactoryCostume: the skin name '{}' is used twice", costume->skin()));
    }
}

FactoryCostume& FactoryCostume::indexed() {
    FactoryCostume& f = asset();
    f.BuildIndexes();
    return f;
}

Costume* FactoryCostume::GetCostume(std::string_view skin) {
    auto& byName = *indexed()._costumeDictByName;
    auto it = byName.find(std::string(skin));
    return it == byName.end() ? nullptr : it->second;
}

const std::vector<Costume*>& FactoryCostume::GetCostumesByType(CostumeType type) {
    // operator[] creates an empty list for a type without costumes, so there is always a list to
    // refer to; map nodes do not move when other types are added.
    return indexed()._costumeDictByType[type];
}

std::vector<CostumeTypeConfig>& FactoryCostume::typeConfigs() { return asset()._typeConfigs; }

std::vector<CostumeSet>& FactoryCostume::sets() { return asset()._sets; }

const std::vector<engine::Color>& FactoryCostume::bodyColors() { return asset()._bodyColors; }

void from_json(const nlohmann::json& j, FactoryCostume& f) {
    if (auto it = j.find("_costumes"); it != j.end()) f._costumes = costumesOf(*it);
    if (auto it = j.find("_sets"); it != j.end() && it->is_array()) {
        for (const auto& s : *it) {
            CostumeSet set;
            if (auto c = s.find("_costumes"); c != s.end()) set._costumes = costumesOf(*c);
            if (auto b = s.find("_bodyColor"); b != s.end()) set._bodyColor = costumeOfTemplate(*b);
            f._sets.push_back(std::move(set));
        }
    }
    if (auto it = j.find("_bodyColors"); it != j.end() && it->is_array())
        for (const auto& c : *it) f._bodyColors.push_back(colorOf(c));
    if (auto it = j.find("_typeConfigs"); it != j.end() && it->is_array())
        for (const auto& t : *it)
            f._typeConfigs.push_back({engine::SpriteAssets::fromRecord(t.value("_icon", nlohmann::json())), engine::SpriteAssets::fromRecord(t.value("_iconSelected", nlohmann::json()))});
}

}  // namespace Game

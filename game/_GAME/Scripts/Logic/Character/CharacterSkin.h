#pragma once
// Composes a character's look from skins: the fixed body skins plus one costume per slot type,
// with the body slots tinted by the worn body colour.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "_GAME/Scripts/Logic/Costume/CostumeSet.h"
#include "_GAME/Scripts/Logic/Costume/CostumeType.h"
#include "engine/core/handle.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {
class AnimationStateComponent;
class SkeletonComponent;
}  // namespace engine

namespace Game {

class Costume;

// What a character wears by slot type, in the order the slots were first filled since the last
// clear; a slot may hold none.
class CostumeDict {
public:
    // The costume in the slot; null when the slot is empty or was never filled.
    Costume* get(CostumeType type) const;
    bool contains(CostumeType type) const;
    // Fills (or empties, with null) the slot; a new slot goes last.
    void set(CostumeType type, Costume* costume);
    void clear() { _entries.clear(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<std::pair<CostumeType, Costume*>> _entries;
};

class CharacterSkin : public Vantel::MonoCached {
public:
    // Empties every slot.
    void Clear(bool updateSkin);
    // Wears the costume in its type's slot, taking off what it excludes (dress against shirt,
    // pants and skirt; jacket against cloak).
    void Equip(Costume* costume, bool updateSkin);
    // With a dictionary, wears that very dictionary; with null, the base outfit.
    void Equip(std::shared_ptr<CostumeDict> costumes);
    // Empties the slot, then puts back the base outfit's costume where the type falls back.
    void Unequip(CostumeType type, bool updateSkin);
    void EquipSet(CostumeSet& set, bool updateSkin);
    // Wears the base outfit and rebuilds the skin (the flag is not read).
    void EquipBase(bool updateSkin);
    // Rebuilds the skeleton's skin from what is worn and tints the body slots.
    void UpdateCombinedSkin();
    // Tints the body slots with the worn body colour (white without one); a setup-pose reset clears it.
    void TintBody();

    bool HasCostume(const Costume* costume) const;
    Costume* GetCostume(CostumeType type) const;
    // Skin names of the worn costumes, empty slots skipped, in slot fill order.
    std::vector<std::string> GetCostumesArray() const;
    // Mirrors the drawn character (the first child) horizontally.
    void SetFlip(bool isFlip);
    CostumeSet& GetCurrentCostume() { return _setBase; }
    const std::shared_ptr<CostumeDict>& costumeDict() const { return _costumeDict; }

    // The skeleton and animation state found among the children; null when there is none.
    engine::SkeletonComponent* skeletonComponent() const;
    engine::AnimationStateComponent* animationStateComponent() const;

    // Designer fields.
    std::vector<std::string> _skinBase;
    std::vector<std::string> _bodySlots;
    CostumeSet _setBase;
    bool _equipSetBaseAtStart = false;

protected:
    void awake() override;
    void start() override;

private:
    void InitLazy();
    void MergeSetBase(CostumeType type);
    void ApplyExclusivity(CostumeType type);
    // The skeleton's skin of that name through the run's shared cache; null (logged) when absent.
    std::shared_ptr<const engine::Skin> FindSkin(const engine::SkeletonData& data, const std::string& name) const;
    // Indexes of the body slots in the skeleton data they were found in.
    const std::vector<int>& bodySlots();

    std::vector<int> _bodySlotsCached;
    std::shared_ptr<const engine::SkeletonData> _bodySlotsData;
    engine::Handle<engine::Component> _animationStateComponent;
    engine::Handle<engine::Component> _skeletonComponent;
    engine::Handle<engine::Transform> _rendererTransform;
    std::shared_ptr<CostumeDict> _costumeDict = std::make_shared<CostumeDict>();
};

}  // namespace Game

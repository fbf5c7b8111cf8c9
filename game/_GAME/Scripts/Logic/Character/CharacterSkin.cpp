/*
 * Keeps one costume per slot type in a dictionary and turns it into a single combined skin on the
 * child skeleton. Equipping fills a slot and then settles the types it excludes; unequipping may
 * fall back to the base outfit. A rebuild looks up the skeleton if needed, gathers body skins and
 * then costume skins, resets the slots, reapplies the current animation and tints the body last.
 */
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/image.h"

namespace Game {

namespace {

// The skins looked up by name, shared by every character of the run (keyed by their data too,
// so characters over different skeletons never mix).
struct SkinCache {
    std::map<std::pair<const engine::SkeletonData*, std::string>, std::shared_ptr<const engine::Skin>> _skinDict;
};

engine::SkeletonComponent* asSkeleton(const engine::Handle<engine::Component>& c) {
    return dynamic_cast<engine::SkeletonComponent*>(c.get());
}

}  // namespace

Costume* CostumeDict::get(CostumeType type) const {
    for (const auto& [t, c] : _entries)
        if (t == type) return c;
    return nullptr;
}

// True also for a slot that was emptied with null, where get returns null just as it does for a
// slot never filled.
bool CostumeDict::contains(CostumeType type) const {
    return std::any_of(_entries.begin(), _entries.end(), [type](const auto& e) { return e.first == type; });
}

// Overwrites an existing entry in place, so emptying and refilling a slot keeps its position in
// the fill order.
void CostumeDict::set(CostumeType type, Costume* costume) {
    for (auto& [t, c] : _entries)
        if (t == type) {
            c = costume;
            return;
        }
    _entries.emplace_back(type, costume);
}

void CharacterSkin::awake() { InitLazy(); }

void CharacterSkin::start() {
    if (_equipSetBaseAtStart) EquipSet(_setBase, true);
    UpdateCombinedSkin();
}

// Looks again for whatever is still missing, so a skeleton added after creation is found.
void CharacterSkin::InitLazy() {
    engine::Transform* t = transform();
    if (!_rendererTransform && t->childCount() > 0) _rendererTransform = t->getChild(0);
    if (!_skeletonComponent)
        _skeletonComponent = dynamic_cast<engine::Component*>(gameObject()->getComponentInChildren<engine::SkeletonComponent>(true));
    if (!_animationStateComponent)
        _animationStateComponent =
            dynamic_cast<engine::Component*>(gameObject()->getComponentInChildren<engine::AnimationStateComponent>(true));
    bodySlots();
}

engine::SkeletonComponent* CharacterSkin::skeletonComponent() const { return asSkeleton(_skeletonComponent); }

engine::AnimationStateComponent* CharacterSkin::animationStateComponent() const {
    return dynamic_cast<engine::AnimationStateComponent*>(_animationStateComponent.get());
}

const std::vector<int>& CharacterSkin::bodySlots() {
    engine::SkeletonComponent* component = skeletonComponent();
    engine::Skeleton* skeleton = component ? component->skeleton() : nullptr;
    if (!skeleton) {
        _bodySlotsCached.clear();
        _bodySlotsData.reset();
        return _bodySlotsCached;
    }
    // Found again only when the skeleton was given other data.
    if (_bodySlotsData != skeleton->data()) {
        _bodySlotsData = skeleton->data();
        _bodySlotsCached.clear();
        for (const auto& name : _bodySlots) {
            const int index = _bodySlotsData->findSlotIndex(name);
            if (index < 0)
                engine::Log::error(fmt::format("CharacterSkin: the skeleton of '{}' has no slot '{}'", this->name(), name));
            else
                _bodySlotsCached.push_back(index);
        }
    }
    return _bodySlotsCached;
}

std::shared_ptr<const engine::Skin> CharacterSkin::FindSkin(const engine::SkeletonData& data, const std::string& name) const {
    auto& cache = engine::Engine::current().perRun<SkinCache>()._skinDict;
    const auto key = std::make_pair(&data, name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto skin = data.findSkin(name);
    if (!skin) {
        engine::Log::error(fmt::format("CharacterSkin: the skeleton of '{}' has no skin '{}'", this->name(), name));
        return nullptr;
    }
    // Only skins that were found are stored, so a missing name is searched for and logged again at
    // each rebuild.
    cache.emplace(key, skin);
    return skin;
}

void CharacterSkin::UpdateCombinedSkin() {
    InitLazy();
    engine::SkeletonComponent* component = skeletonComponent();
    engine::Skeleton* skeleton = component ? component->skeleton() : nullptr;
    if (!skeleton)
        throw engine::NullReferenceError(fmt::format("CharacterSkin: '{}' has no skeleton among its children", name()));
    const engine::SkeletonData& data = *skeleton->data();

    engine::Skin base("character-base");
    for (const auto& name : _skinBase)
        if (auto skin = FindSkin(data, name)) base.addSkin(*skin);

    engine::Skin item("character-item");
    for (CostumeType type : CostumeTypeHelper::Types()) {
        // This costume adds no skin here; it only supplies the colour that TintBody reads from its
        // image.
        if (type == CostumeType::Body_Color) continue;
        Costume* costume = _costumeDict->get(type);
        if (!costume || costume->skin().empty()) continue;
        if (auto skin = FindSkin(data, costume->skin())) item.addSkin(*skin);
    }

    auto combined = std::make_shared<engine::Skin>("character-combined");
    combined->addSkin(base);
    combined->addSkin(item);
    skeleton->setSkin(std::move(combined));
    skeleton->setSlotsToSetupPose();
    // The slot reset above discards what the animation had set on the slots, so the current
    // animation is applied again rather than leaving setup values on show.
    if (engine::AnimationStateComponent* state = animationStateComponent())
        if (engine::AnimationState* animation = state->animationState()) animation->apply(*skeleton);
    // Must follow the slot reset, which clears the tint.
    TintBody();
}

void CharacterSkin::TintBody() {
    engine::SkeletonComponent* component = skeletonComponent();
    engine::Skeleton* skeleton = component ? component->skeleton() : nullptr;
    if (!skeleton) return;
    // White remains when no body colour is worn or when its object has no image, so an earlier
    // tint does not linger.
    engine::Color bodyColor = engine::Color::white();
    if (Costume* colour = _costumeDict->get(CostumeType::Body_Color))
        if (auto* image = colour->gameObject()->getComponentInChildren<engine::Image>(true)) bodyColor = image->color();
    auto& slots = skeleton->slots();
    for (int index : bodySlots()) slots[static_cast<std::size_t>(index)].setColor(bodyColor);
}

void CharacterSkin::Clear(bool updateSkin) {
    _costumeDict->clear();
    if (updateSkin) UpdateCombinedSkin();
}

void CharacterSkin::Equip(Costume* costume, bool updateSkin) {
    if (!costume) throw engine::NullReferenceError("CharacterSkin: no costume to equip");
    // The slot is filled before exclusivity is settled, so the fallback to the base outfit sees it
    // as taken. Putting pants on over a dress keeps the new pants and brings back only the base
    // shirt.
    _costumeDict->set(costume->type(), costume);
    ApplyExclusivity(costume->type());
    if (updateSkin) UpdateCombinedSkin();
}

// The Unequip calls pass true, so pants, shirt, jacket and cloak rebuild the skin here even when
// Equip was told not to, and that rebuild throws without a skeleton.
void CharacterSkin::ApplyExclusivity(CostumeType type) {
    switch (type) {
        case CostumeType::Pants:
            Unequip(CostumeType::Skirt, true);
            Unequip(CostumeType::Dress, true);
            break;
        case CostumeType::Shirt:
            Unequip(CostumeType::Dress, true);
            break;
        case CostumeType::Jacket:
            Unequip(CostumeType::Cloak, true);
            break;
        case CostumeType::Cloak:
            Unequip(CostumeType::Jacket, true);
            break;
        case CostumeType::Dress:
            // Slots are emptied directly because Unequip would put the base shirt and pants back
            // under the dress. The skirt case below avoids it for the same reason.
            _costumeDict->set(CostumeType::Shirt, nullptr);
            _costumeDict->set(CostumeType::Pants, nullptr);
            _costumeDict->set(CostumeType::Skirt, nullptr);
            break;
        case CostumeType::Skirt:
            _costumeDict->set(CostumeType::Pants, nullptr);
            break;
        default:
            break;
    }
}

void CharacterSkin::Equip(std::shared_ptr<CostumeDict> costumes) {
    if (costumes) {
        // The dictionary is shared, not copied, so later equips on this character also change what
        // the caller holds.
        _costumeDict = std::move(costumes);
        UpdateCombinedSkin();
        return;
    }
    _costumeDict->clear();
    EquipSet(_setBase, true);
}

// Fills the slot only when it is empty; if the base outfit has nothing of that type either, the
// slot stays null.
void CharacterSkin::MergeSetBase(CostumeType type) {
    if (!_costumeDict->get(type)) _costumeDict->set(type, _setBase.GetCostumeByType(type));
}

// The listed types fall back to the base outfit so the character is not left without them. Dress
// and skirt restore the pieces they had displaced, while types such as jacket and cloak simply
// stay empty.
void CharacterSkin::Unequip(CostumeType type, bool updateSkin) {
    _costumeDict->set(type, nullptr);
    switch (type) {
        case CostumeType::Shirt:
        case CostumeType::Pants:
        case CostumeType::Shoes:
        case CostumeType::Eyes:
        case CostumeType::Eyebrows:
        case CostumeType::Hair_Front:
        case CostumeType::Mouth:
        case CostumeType::Nose:
        case CostumeType::Body_Color:
            MergeSetBase(type);
            break;
        case CostumeType::Dress:
            MergeSetBase(CostumeType::Shirt);
            MergeSetBase(CostumeType::Pants);
            break;
        case CostumeType::Skirt:
            MergeSetBase(CostumeType::Pants);
            break;
        default:
            break;
    }
    if (updateSkin) UpdateCombinedSkin();
}

// Costumes go on in list order and each one applies its exclusions, so a later piece wins: a shirt
// followed by a dress ends with the dress on and the shirt slot empty.
void CharacterSkin::EquipSet(CostumeSet& set, bool updateSkin) {
    InitLazy();
    _costumeDict->clear();
    for (Costume* costume : set.costumes())
        if (costume) Equip(costume, false);
    if (Costume* colour = set.bodyColor()) Equip(colour, false);
    if (updateSkin) UpdateCombinedSkin();
}

void CharacterSkin::EquipBase(bool) { EquipSet(_setBase, true); }

// Compares object pointers, so another costume object with the same skin name does not match. Null
// is refused first because it would match any emptied slot.
bool CharacterSkin::HasCostume(const Costume* costume) const {
    if (!costume) return false;
    return std::any_of(_costumeDict->begin(), _costumeDict->end(), [costume](const auto& e) { return e.second == costume; });
}

Costume* CharacterSkin::GetCostume(CostumeType type) const { return _costumeDict->get(type); }

std::vector<std::string> CharacterSkin::GetCostumesArray() const {
    std::vector<std::string> out;
    for (const auto& [type, costume] : *_costumeDict)
        if (costume) out.push_back(costume->skin());
    return out;
}

void CharacterSkin::SetFlip(bool isFlip) {
    InitLazy();
    engine::Transform* t = _rendererTransform.get();
    if (!t) throw engine::NullReferenceError(fmt::format("CharacterSkin: '{}' has no child to flip", name()));
    engine::Vec3 s = t->localScale();
    // Setting the sign on the absolute value makes repeated calls harmless: 0.8 becomes -0.8 and
    // stays there until the flip is turned off.
    s.x = isFlip ? -std::abs(s.x) : std::abs(s.x);
    t->setLocalScale(s);
}

}  // namespace Game

/*
 * Moves outfits between the saved album and the characters on screen. Load dresses this character
 * from an album entry by resolving the saved skin names through the costume catalogue. Save goes
 * the other way, but reads the dress-up scene's character instead of this one. Both clamp the
 * index first, which also guarantees that the entry exists.
 */
#include "_GAME/Scripts/Logic/Character/Character.h"

#include <algorithm>

#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"
#include "_GAME/Scripts/Logic/Character/CharacterFit.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpCharacter.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace Game {

namespace {

// An empty album gets its first (base) outfit; the index is clamped into the album.
int clampedAlbumIndex(int index) {
    auto& datas = DataAlbum::datas();
    if (datas.empty()) datas.emplace_back();
    // The album must be non-empty by now, as std::clamp needs its upper bound not to be below the
    // lower one. With three outfits, 7 becomes 2 and -1 becomes 0.
    return std::clamp(index, 0, static_cast<int>(datas.size()) - 1);
}

}  // namespace

CharacterAnimation* Character::animationComp() {
    // A lookup that finds nothing leaves the handle empty, so the next call searches again;
    // callers must expect null.
    if (!_animation) _animation = getComponent<CharacterAnimation>();
    return _animation.get();
}

CharacterFit* Character::fit() {
    if (!_fit) _fit = getComponent<CharacterFit>();
    return _fit.get();
}

CharacterSkin* Character::skin() {
    if (!_skin) _skin = getComponent<CharacterSkin>();
    return _skin.get();
}

engine::SkeletonRenderer* Character::skeletonAnimation() {
    if (!_skeletonAnimation) _skeletonAnimation = getComponentInChildren<engine::SkeletonRenderer>(true);
    return _skeletonAnimation.get();
}

engine::Transform* Character::root() {
    if (!_root) {
        engine::Transform* t = transform();
        _root = t->childCount() > 0 ? t->getChild(0) : nullptr;
    }
    return _root.get();
}

void Character::Load(int index) {
    const int clamped = clampedAlbumIndex(index);
    CharacterSkin* composer = skin();
    if (!composer) throw engine::NullReferenceError("Character: '" + name() + "' has no CharacterSkin");
    composer->Clear(false);
    const AlbumData& outfit = DataAlbum::datas()[static_cast<std::size_t>(clamped)];
    if (outfit.costumes().empty()) {
        // No saved names means the base outfit, which the composer supplies itself.
        composer->EquipSet(composer->GetCurrentCostume(), true);
        return;
    }
    // Copied first: equipping never touches the album, but the names must outlive any change.
    const std::vector<std::string> names = outfit.costumes();
    // A saved name that the catalogue does not know is skipped, and the rest of the outfit is
    // still worn.
    for (const auto& name : names)
        if (Costume* costume = FactoryCostume::GetCostume(name)) composer->Equip(costume, false);
    // Called once after the last item, not per item.
    composer->UpdateCombinedSkin();
}

void Character::Save() {
    const int index = clampedAlbumIndex(DataAlbum::index());
    // Writes the clamped index back, so the stored index matches the entry that is overwritten
    // below.
    DataAlbum::setIndex(index);
    CharacterSkin* worn = DressUpCharacter::skin();
    if (!worn) throw engine::NullReferenceError("Character: no dress-up character to save the outfit of");
    DataAlbum::datas()[static_cast<std::size_t>(index)] = AlbumData(worn->GetCostumesArray());
}

}  // namespace Game

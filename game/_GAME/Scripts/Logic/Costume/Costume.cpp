/*
 * Links a preview object to its saved entry and builds the skin it shows. At start, face-type
 * costumes are combined with the face skin; other types are left as they are.
 */
#include "_GAME/Scripts/Logic/Costume/Costume.h"

#include <memory>

#include <fmt/format.h>

#include "_GAME/Scripts/Data/DataCostume.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace Game {

CostumeData& Costume::data() {
    // The address is kept from the first call on, so the catalogue entry must not move while this
    // object uses it.
    if (!_data) _data = &DataCostume::Get(_skin);
    return *_data;
}

void Costume::start() {
    if (!CostumeTypeHelper::IsCombineFace(_type)) return;
    const std::string face[] = {"face"};
    CombineSkin(face);
}

void Costume::CombineSkin(std::span<const std::string> skins) {
    auto* player = getComponentInChildren<engine::SkeletonComponent>(true);
    engine::Skeleton* skeleton = player ? player->skeleton() : nullptr;
    if (!skeleton) {
        engine::Log::error(fmt::format("Costume '{}': the preview has no skeleton", _skin));
        return;
    }
    auto combined = std::make_shared<engine::Skin>(std::string(s_skinCombined));
    auto add = [&](const std::string& name) {
        if (auto skin = skeleton->data()->findSkin(name)) combined->addSkin(*skin);
        else engine::Log::error(fmt::format("Costume '{}': the skeleton has no skin '{}'", _skin, name));
    };
    // The costume's own skin goes in first and the listed ones follow in order; a missing one is
    // logged and the rest are still combined.
    add(_skin);
    for (const std::string& name : skins) add(name);
    skeleton->setSkin(std::move(combined));
    skeleton->setSlotsToSetupPose();
}

}  // namespace Game

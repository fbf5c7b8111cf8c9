#pragma once
// A costume preview object's component: the costume's skin name (its catalogue key), slot type
// and outfit set. The catalogue's entries are the templates' dormant prototypes.

#include <span>
#include <string>
#include <string_view>

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "_GAME/Scripts/Logic/Costume/CostumeData.h"
#include "_GAME/Scripts/Logic/Costume/CostumeType.h"
#include "engine/core/template.h"

namespace Game {

class Costume : public Vantel::MonoCached {
public:
    static constexpr std::string_view s_skinCombined = "skin-combined";

    const std::string& skin() const { return _skin; }
    CostumeType type() const { return _type; }
    int setIndex() const { return _setIndex; }
    // The saved entry of this skin, looked up once.
    CostumeData& data();
    // The template this preview object was made from; null for one made by hand.
    const engine::TemplateRef& prefab() const { return _prefab; }

    // Shows on the preview's skeleton a skin made of this costume's skin and then each listed
    // skin, with its slots back in the setup pose; skins the skeleton lacks are reported and left out.
    void CombineSkin(std::span<const std::string> skins);

    // Designer fields, set by the template's builder.
    std::string _skin;
    CostumeType _type = CostumeType::Shirt;
    int _setIndex = 0;
    engine::TemplateRef _prefab;

protected:
    // Face pieces are previewed over the face.
    void start() override;

private:
    CostumeData* _data = nullptr;
};

}  // namespace Game

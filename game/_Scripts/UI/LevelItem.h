#pragma once
// One level button of the level list: its record, picture, room name and stars.

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class LocalizedLabel;
}  // namespace engine
class ModeLevelData;

class LevelItem : public engine::Component {
public:
    std::shared_ptr<ModeLevelData> levelData;
    int id = 0;
    engine::Handle<engine::Image> reviewImage;
    // The sprite of an earned star; the star images' own sprite is the empty star.
    engine::SpritePtr activeStar;
    engine::Handle<engine::LocalizedLabel> nameRoom;
    std::vector<engine::Handle<engine::Image>> stars;

    // Shows `star` earned stars, the first ones from the left.
    void Init(int star);
    // Hides every star image.
    void OffStar();
};

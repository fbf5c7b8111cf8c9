#pragma once
// One cell marker of a room's floor, wall or table top: its surface, its wall side, whether a prop
// occupies it, and the three colours it shows.

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
}
class EventManager;

class Place : public engine::Component {
public:
    // Designer-set.
    Zet::PlaceType placeType = Zet::PlaceType::Floor;
    Zet::WallSide side = Zet::WallSide::Left;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;

    bool isPlaced = false;
    // From a prop's pick-up to the next place event.
    bool isDraging = false;
    engine::Handle<engine::GameObject> draggingProps;
    // The prop whose trigger last took this cell.
    engine::Handle<engine::GameObject> placedProp;

    // Designer-set.
    engine::Color defaultColor{1, 1, 1, 1};
    // The cell is taken, or the dragged prop cannot go here.
    engine::Color placedColor{1, 0.3f, 0.3f, 1};
    // The dragged prop can go here.
    engine::Color unPlaceColor{0.3f, 1, 0.3f, 1};
    engine::Vec3Int gridPos;

    void SetDefaultColor();
    void SetPlacedColor();
    void SetUnplacedColor();
    // Other values change nothing.
    void SetColor(Zet::ColorType type);
    void Placed() { isPlaced = true; }
    void Unplace() { isPlaced = false; }
    void CurPlaced() { isPlaced = false; }

    // Hub "drag": picking a prop up frees the cells it occupies.
    void PropDrag(engine::GameObject* prop);
    // Hub "place".
    void PropDrop();

protected:
    void start() override;
    void onDestroy() override;

private:
    void Show(engine::Color color);
    engine::Handle<EventManager> hub_;
};

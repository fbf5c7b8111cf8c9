#pragma once
// The level room of a cleaning level: its grids, garbage layouts, boxes, old furniture, paint and
// tile buttons and maps, the decoration box and the gift box, and the items handed out.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/tilemap/tile.h"

namespace engine {
class Button;
class Grid;
class Tilemap;
}  // namespace engine
class CardboardBox;
class BrokenItem;
class CleanerItem;
class DecorationBox;
class EventManager;
class ModeLevelGiftBox;
class Trash;

class LevelModule : public engine::Component {
public:
    engine::Handle<engine::Grid> floorGrid;
    // Left, then right.
    std::vector<engine::Handle<engine::Grid>> wallGrid;
    int size = 0;
    // The finished room's record texts.
    std::vector<std::string> saveData;
    // Garbage layouts; the level record picks one.
    std::vector<engine::TemplateRef> garbage;
    std::vector<engine::Handle<Trash>> trashes;
    std::vector<engine::Handle<CardboardBox>> boxs;
    std::vector<engine::Handle<BrokenItem>> oldFunitures;
    // Drop points of the decoration box and the gift box.
    engine::Handle<engine::Transform> boxPos;
    engine::Handle<engine::Transform> gifboxPos;
    engine::Handle<engine::Button> btnPaint;
    engine::Handle<engine::Button> btnTile;
    // The two wall maps.
    std::vector<engine::Handle<engine::Tilemap>> wallRender;
    engine::Handle<engine::Tilemap> FloorRender;
    // The tiles whose sprite the choice swaps.
    engine::TilePtr tile;
    engine::TilePtr paint;
    // The level's option sprites.
    std::vector<engine::SpritePtr> tiles;
    std::vector<engine::SpritePtr> paints;
    // The boxes' templates, and the copies once they are made.
    engine::TemplateRef decorBoxTemplate;
    engine::Handle<DecorationBox> decorBox;
    engine::TemplateRef giftboxTemplate;
    engine::Handle<ModeLevelGiftBox> giftbox;
    std::vector<engine::TemplateRef> listItems;
    std::vector<engine::TemplateRef> listItemsReward;
    std::vector<engine::TemplateRef> listItemsGiftbox;
    // Items handed out so far, in hand-out order.
    std::vector<engine::Handle<CleanerItem>> decorations;

    // Clears the paint and tile, lays garbage layout g (none when negative) and gathers the pieces.
    void Init(int garbageIndex);
    // Hub "clearAllTrash": in the clean phase every garbage piece and box goes and the phase
    // advances.
    void CleanAllTrash();
    // Option i of the level's sprites on the walls or floor; an option the level lacks shows none.
    void PaintChoose(int index);
    void TileChoose(int index);
    void Giftbox();
    void PhaseDecor();
    void PhasePaint();
    void PhaseClean() {}
    void OpenPaint();
    void OpenTile();
    // Raises "openPaint" or "openTile" and hides the button.
    void DestroyBtn(engine::Button* button);
    // Pops the paint and tile buttons in, or shrinks them away.
    void BtnActive(bool active);
    // Stores the handed-out items' record texts under the level's name.
    void SaveData();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void RefreshWalls();
    engine::Handle<EventManager> hub_;
};

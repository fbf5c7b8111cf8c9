#pragma once
// A decor prop: dragged by touch, snapped to the room's floor cells, tested against the markers
// under it, placed, rotated, and drawn at an order taken from the markers it covers. Table items
// (placeType Table) stand on the top cells of tables and move with them.

#include <optional>
#include <string>
#include <vector>

#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/DraggableObject.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}
class EventManager;
class Place;

class Props : public DraggableObject {
public:
    // The animator state a prop lands in after a drop.
    static constexpr const char* LandingState = "Land";

    bool isPurchased = false;
    // Copied from the shop rows at load.
    Zet::PurchaseType purchaseType = Zet::PurchaseType::Gem;
    int price = 0;
    Zet::PropsRotate rotateType = Zet::PropsRotate::TwoSide;
    // Wall props: which half of the room they hang on.
    Zet::WallSide wallSide = Zet::WallSide::Right;
    // The view shown, and the shop's preview.
    engine::SpritePtr spr;
    // The picture: the sprite renderer of the first child.
    engine::Handle<engine::SpriteRenderer> sprite;
    // Four-sided props: 0 front, 1 back.
    std::vector<engine::SpritePtr> renderers;
    // Hidden in the shop.
    bool isOld = false;
    // The option panel while the prop is edited.
    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::Transform> targetPos;
    // Bit 0 mirrored, bit 1 back view.
    int side = 0;
    // Table items standing on this prop.
    std::vector<engine::Handle<engine::Transform>> childObj;

    void OnPress() override;
    void OnDragMove() override;
    void OnRelease() override;

    void Rotate();
    // Layout load: the saved side.
    void LoadRotate(int value);
    // Undims: opaque, colliders on.
    void Enable();
    // Dims to 65 %, drops the option panel, colliders off.
    void Disable();
    void CheckCanPlace();
    // Drop resolution: sorts when the prop can stand here, else sends it back.
    void PlaceCheck();
    // The picture's order = bonus + the covered markers' mean order (halves to even).
    void SortLayer(int bonus);
    // Hub "place": the prop being edited resolves; every prop that can stand occupies its cells.
    void Place();
    // Hub "clear".
    void OnClear();
    // Drops covered entries whose markers are gone.
    void Test();
    void InitProp();
    void AutoRotate();
    void ChangeColor();
    void Animation();
    void RotateTwoSide();
    void RotateFourSide();

    // The footprint's number of markers.
    int FootprintSize() const { return area.size.x * area.size.y; }

    // Whether this prop is the one being edited (picked or spawned and not yet placed).
    bool editing() const { return editing_; }
    void setEditing(bool editing) { editing_ = editing; }

    // How a placed prop stood when it was picked up again; a save writes it until it is placed.
    struct Pose {
        engine::Vec3 position;
        int sortingOrder = 0;
        int side = 0;
    };
    const std::optional<Pose>& pickedPose() const { return pickedPose_; }
    void rememberPose();
    void forgetPose() { pickedPose_.reset(); }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // Marks every covered marker occupied by this prop.
    void Occupy();
    void DestroyItemsOnTop();
    void ShowSide(bool mirrored);
    std::vector<::Place*> CoveredPlaces() const;
    engine::Handle<EventManager> hub_;
    bool editing_ = false;
    std::optional<Pose> pickedPose_;
};

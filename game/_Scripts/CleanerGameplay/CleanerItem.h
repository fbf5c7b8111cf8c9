#pragma once
// A decoration item of the cleaning level's decor phase: dragged on the current surface, counted
// once when first placed, judged right or wrong by the kind of marker under it, marked when wrong.

#include "_Scripts/System/DraggableObject.h"
#include "engine/core/template.h"

class PlaceSortingLayer;

class CleanerItem : public DraggableObject {
public:
    // The item rides this far above the finger.
    static constexpr float Lift = 1.5f;
    // Order of an item in hand.
    static constexpr int HeldOrder = 2000;

    engine::Handle<PlaceSortingLayer> layer;
    // False on items that count one unit of progress at their first placement.
    bool isPlaced = true;
    // The last placement was on a marker of the item's own kind.
    bool rightPlace = false;
    // The misplacement marker's template, and the marker now shown.
    engine::TemplateRef dotPrefab;
    engine::Handle<engine::GameObject> dotRender;

    void OnPress() override;
    void OnDragMove() override;
    void OnRelease() override;

    // Automatic placement where a thrown item landed.
    void check();
    // Orders the sprites of `places` just above the item's.
    void SortLayer();
    // Wall side changes: mirror and drop the other wall's markers.
    void RotateLeft();
    void RotateRight();

protected:
    void awake() override;
    void onDestroy() override;

private:
    // The placement step shared by a release and check.
    void Settle();
    void RemoveDot();
    void DropSide(int side);
};

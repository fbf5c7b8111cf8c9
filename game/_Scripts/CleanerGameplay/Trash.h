#pragma once
// A garbage piece of the clean phase: dragged to the nearest box within reach, taken when the
// box's type matches, shaken at its pivot otherwise.

#include <vector>

#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/DraggableObject.h"

class CardboardBox;

class Trash : public DraggableObject {
public:
    // A box takes or shakes a piece dropped closer than this.
    static constexpr float Reach = 3.0f;
    static constexpr int HeldOrder = 2000;

    Zet::TrashType type = Zet::TrashType::Food;
    // The box it was dropped at.
    engine::Handle<CardboardBox> box;
    std::vector<engine::Handle<CardboardBox>> cardboardBoxes;

    void OnPress() override;
    void OnDragMove() override;
    void OnRelease() override;
    // The nearest live box within reach takes or shakes the piece.
    void DistanceCheck();
    void CheckType();
    // Jumps into the box, which counts it, and goes.
    void Remove();

protected:
    void start() override;
};

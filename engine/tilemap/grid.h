#pragma once
// A grid of equal cells laid out in its object's space; tile maps on its children use it.

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// Cell arithmetic in a grid's local space, for a given cell size.
struct CellLayout {
    // Size of one cell; a zero axis maps every point to cell 0 on that axis.
    Vec3 cellSize{1, 1, 0};
    // The cell holding a local point (floored; far and non-finite points saturate).
    Vec3Int localToCell(Vec3 local) const;
    // The lower corner of a cell.
    Vec3 cellToLocal(Vec3Int cell) const;
    // The middle of a cell (z stays in the plane when the cell's z size is 0).
    Vec3 cellCenterLocal(Vec3Int cell) const { return cellToLocal(cell) + cellSize * 0.5f; }
};

class Grid : public Component {
public:
    // Size of one cell in the object's local units; z 0 puts every cell in the grid's plane.
    Vec3 cellSize() const { return layout_.cellSize; }
    // Sets the cell size; a zero x or y axis maps every point to cell 0 on it (warned once).
    void setCellSize(Vec3 size) { layout_.cellSize = size; }
    // The cell arithmetic of this grid.
    const CellLayout& layout() const { return layout_; }

    // The cell holding a world point (cells are half-open, so -0.2 lies in cell -1).
    Vec3Int worldToCell(Vec3 world) const;
    // The cell holding a point of the object's local space.
    Vec3Int localToCell(Vec3 local) const;
    // The lower corner of a cell in world space.
    Vec3 cellToWorld(Vec3Int cell) const;
    // The lower corner of a cell in the object's local space.
    Vec3 cellToLocal(Vec3Int cell) const;
    // The middle of a cell in the object's local space (z stays in the plane when cell z size is 0).
    Vec3 getCellCenterLocal(Vec3Int cell) const;
    // The middle of a cell in world space.
    Vec3 getCellCenterWorld(Vec3Int cell) const;

private:
    CellLayout layout_;
    mutable bool warnedZeroSize_ = false;
};

}  // namespace engine

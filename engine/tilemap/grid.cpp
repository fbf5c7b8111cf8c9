/*
 * Converts between points and whole-numbered cells. A world point goes through the object's
 * inverse transform into local space, where each axis is divided by its cell size and floored; the
 * way back multiplies by the size and then applies the transform.
 */
#include "engine/tilemap/grid.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Floors local / size into an int, saturating far-away and non-finite points.
int cellOf(float local, float size) {
    if (size == 0) return 0;
    // Flooring keeps negative cells full width: -0.2 at size 1 gives -1, where a bare cast would
    // give 0.
    double c = std::floor(static_cast<double>(local) / static_cast<double>(size));
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(c)) return 0;
    // Casting a double beyond int's range is undefined too, so large values and infinities stop at
    // the limits.
    if (c >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (c <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(c);
}

}  // namespace

Vec3Int CellLayout::localToCell(Vec3 local) const {
    return {cellOf(local.x, cellSize.x), cellOf(local.y, cellSize.y), cellOf(local.z, cellSize.z)};
}

Vec3 CellLayout::cellToLocal(Vec3Int cell) const {
    return {static_cast<float>(cell.x) * cellSize.x, static_cast<float>(cell.y) * cellSize.y,
            static_cast<float>(cell.z) * cellSize.z};
}

Vec3Int Grid::localToCell(Vec3 local) const {
    // A flat grid (z size 0) is the usual case and needs no warning.
    if ((layout_.cellSize.x == 0 || layout_.cellSize.y == 0) && !warnedZeroSize_) {
        // The flag is not cleared by setCellSize, so a grid warns at most once.
        warnedZeroSize_ = true;
        Log::warning(fmt::format("Grid on '{}' has a zero cell size: points map to cell 0 on that axis", name()));
    }
    return layout_.localToCell(local);
}

Vec3Int Grid::worldToCell(Vec3 world) const { return localToCell(transform()->inverseTransformPoint(world)); }
Vec3 Grid::cellToLocal(Vec3Int cell) const { return layout_.cellToLocal(cell); }
Vec3 Grid::cellToWorld(Vec3Int cell) const { return transform()->transformPoint(cellToLocal(cell)); }
Vec3 Grid::getCellCenterLocal(Vec3Int cell) const { return layout_.cellCenterLocal(cell); }
Vec3 Grid::getCellCenterWorld(Vec3Int cell) const { return transform()->transformPoint(getCellCenterLocal(cell)); }

}  // namespace engine

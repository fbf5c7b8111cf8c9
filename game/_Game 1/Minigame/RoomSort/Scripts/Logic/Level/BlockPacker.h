#pragma once
// Packs tray pieces into rows of one or two, widest first.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace Game::RoomSort {

class Block;
class BlockSimulation;

class BlockPacker {
public:
    // Widest first (stable among equal widths); a piece joins the first row holding exactly one
    // piece when both fit in targetWidth, else it opens a new row.
    static std::vector<std::vector<Block*>> PackBlocks(std::span<Block* const> pieces, float targetWidth);
    static std::vector<std::vector<BlockSimulation*>> PackBlocks(std::span<BlockSimulation* const> simulations, float targetWidth);

    // Places the rows downward from start: each row's centre line sits half its height (the
    // taller piece of a pair) below the last, a pair's inner edges spacing apart.
    template <class T, class SizeOf, class Place>
    static void LayoutRows(const std::vector<std::vector<T*>>& rows, engine::Vec2 start, float spacing, SizeOf size, Place place) {
        float d = 0;
        for (const auto& row : rows) {
            float h = size(row.front()).y;
            if (row.size() > 1 && size(row[1]).y > h) h = size(row[1]).y;
            d += h / 2;
            if (row.size() == 1) {
                place(row.front(), engine::Vec3{start.x, start.y - d, 0});
            } else {
                place(row[0], engine::Vec3{start.x - (spacing / 2 + size(row[0]).x / 2), start.y - d, 0});
                place(row[1], engine::Vec3{start.x + spacing / 2 + size(row[1]).x / 2, start.y - d, 0});
            }
            d += spacing + h / 2;
        }
    }
};

}  // namespace Game::RoomSort

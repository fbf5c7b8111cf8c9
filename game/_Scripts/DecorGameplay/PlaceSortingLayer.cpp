/*
 * Gives the cell markers of one surface the sorting orders from which props later derive their
 * own. The direct children are collected once in awake and numbered straight away, so a marker
 * added afterwards has no number until pos is rebuilt and SortingLayer runs again.
 */
#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace {

void setOrder(engine::Transform* marker, int order) {
    if (auto* renderer = marker->gameObject()->getComponent<engine::SpriteRenderer>()) renderer->setSortingOrder(order);
}

}  // namespace

void PlaceSortingLayer::awake() {
    pos = transform()->children();
    SortingLayer();
}

void PlaceSortingLayer::SortingLayer() {
    switch (placeType) {
        case Zet::PlaceType::Floor: {
            // Rows keyed by y in hundredths, in the order their first marker appears.
            std::vector<std::pair<long, std::vector<engine::Transform*>>> rows;
            std::map<long, std::size_t> rowOf;
            for (engine::Transform* marker : pos) {
                // Rounding to hundredths puts markers with tiny differences in y into one row:
                // 1.251 and 1.249 both give key 125.
                const long key = std::lrint(static_cast<double>(marker->position().y) * 100.0);
                auto [it, added] = rowOf.try_emplace(key, rows.size());
                if (added) rows.push_back({key, {}});
                rows[it->second].second.push_back(marker);
            }
            int base = 20;
            for (const auto& [key, markers] : rows) {
                for (engine::Transform* marker : markers) setOrder(marker, base + 6);
                // The step depends on the row's size: a first row of 3 markers gets 26, the base
                // rises from 20 to 38, and the next row gets 44.
                base += 6 * static_cast<int>(markers.size());
            }
            break;
        }
        case Zet::PlaceType::Wall:
            for (std::size_t i = 0; i < pos.size(); ++i) setOrder(pos[i], 5 + 2 * static_cast<int>(i));
            break;
        case Zet::PlaceType::Table: break;
    }
}

/*
 * Works out how many fixed-size columns fit the rectangle's width, then fixes the grid to that
 * count and splits the leftover width into equal side padding.
 */
#include "_GAME/Scripts/Logic/UI/UIGridLayoutFix.h"

#include <cmath>

#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Game {

void UIGridLayoutFix::Fix() {
    auto* grid = getComponent<engine::GridLayoutGroup>();
    auto* rect = dynamic_cast<engine::RectTransform*>(transformCached());
    if (!grid || !rect) throw engine::NullReferenceError("UIGridLayoutFix on " + name() + " needs a grid layout on a rectangle");
    const float cell = grid->cellSize().x;
    const float spacing = grid->spacing().x;
    const float width = rect->rect().width;
    auto used = [&](int n) { return static_cast<float>(n) * cell + static_cast<float>(n - 1) * spacing; };
    // With width 500, cells of 100 and spacing 10, four columns use 430 and pass (440 < 500), five
    // need 550 and fail; each side then gets 35.
    int columns = 1;
    // Cells that take no room would fit without end.
    if (cell + spacing > 0)
        while (used(columns + 1) + 10 < width) ++columns;
    engine::RectOffset padding = grid->padding();
    padding.left = padding.right = static_cast<int>(std::nearbyint((width - used(columns)) / 2));
    grid->setPadding(padding);
    grid->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(columns);
}

}  // namespace Game

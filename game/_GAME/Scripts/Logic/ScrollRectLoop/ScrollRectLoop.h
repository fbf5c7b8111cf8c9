#pragma once
// A recycling scroll list: a scroll view over many cells that keeps only the visible ones,
// asking its cell source for a cell when one comes into view and giving it back when it leaves.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

// Hands out cells and takes them back.
class ScrollRectLoopPrefabSource {
public:
    virtual ~ScrollRectLoopPrefabSource() = default;
    virtual engine::GameObject* GetObject(int index) = 0;
    virtual void ReturnObject(engine::Transform* cell) = 0;
};

// Fills a cell for an index.
class ScrollRectLoopDataSource {
public:
    virtual ~ScrollRectLoopDataSource() = default;
    virtual void ProvideData(engine::Transform* cell, int index) = 0;
};

// Scrolls along one axis: vertical when the scroll view is vertical, else horizontal. Cells are
// laid out by the list in lines of `contentConstraintCount` cells, first cell at the top left; a
// cell's length along the axis is its layout element's preferred size, else its own size.
class ScrollRectLoop : public engine::ScrollRect {
public:
    // The sources; each must be an engine object (a component) and is held weakly.
    void setPrefabSource(ScrollRectLoopPrefabSource* source);
    void setDataSource(ScrollRectLoopDataSource* source);

    int totalCount() const { return _totalCount; }
    // Cells beyond a smaller count go back at the next update.
    void setTotalCount(int count);

    // Gives every cell back and fills the view again with `startIndex`'s line at the start.
    void RefillCells(int startIndex = 0);
    // Gives every cell back.
    void ClearCells();
    // Glides within `seconds` (unscaled) until the line of `index` is at the start of the view,
    // or as near as the content's end allows.
    void ScrollToCellWithinTime(int index, float seconds);
    // Lays out and fills the view now instead of at the end of the frame.
    void UpdateCells();

    // The index of each visible cell.
    std::map<int, engine::GameObject*> visibleCells() const;
    // Scrolled distance from the content's start, in UI units.
    float scrollDistance() const;

    // Designer fields.
    int contentConstraintCount = 1;
    engine::Vec2 spacing{};
    engine::RectOffset padding{};

protected:
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    int axis() const { return vertical() && !horizontal() ? 1 : 0; }
    ScrollRectLoopPrefabSource* prefabSource() const;
    ScrollRectLoopDataSource* dataSource() const;
    void PrepareContent();
    void Measure();
    int lineOf(int index) const { return index / lineSize(); }
    int lineSize() const { return contentConstraintCount < 1 ? 1 : contentConstraintCount; }
    int lineCount() const { return (_totalCount + lineSize() - 1) / lineSize(); }
    float contentLength() const;
    float viewLength() const;
    float maxScroll() const;
    // Where the view starts when the line of `index` is at its start, within the content.
    float scrollTargetOf(int index) const;
    void setScrollDistance(float distance);
    void PlaceCells();
    void ReturnCell(int index);
    // Gives back cells out of view and fills the view; true when a cell was added.
    bool FillView();

    ScrollRectLoopPrefabSource* _prefabSource = nullptr;
    engine::Handle<engine::Object> _prefabSourceLife;
    ScrollRectLoopDataSource* _dataSource = nullptr;
    engine::Handle<engine::Object> _dataSourceLife;
    int _totalCount = 0;
    std::map<int, engine::Handle<engine::GameObject>> _cells;
    // Measured lengths along the axis; an index never shown counts as the last measured length.
    std::map<int, float> _lengths;
    float _defaultLength = 100;
    // Where each line starts along the axis; one more entry: where the last line ends.
    std::vector<float> _lineStarts;
    engine::Handle<engine::RectTransform> _preparedContent;
    engine::Tween _scrollTween;
    // What the cells were last placed for: the scene's change count and the list's own settings.
    struct Placed {
        std::uint64_t sceneChanges = 0;
        int totalCount = 0, constraintCount = 0;
        engine::Vec2 spacing{};
        engine::RectOffset padding{};
        const void* prefabSource = nullptr;
        const void* dataSource = nullptr;
        bool operator==(const Placed&) const = default;
    };
    Placed placedFor() const;
    Placed _placed;
};

}  // namespace Game

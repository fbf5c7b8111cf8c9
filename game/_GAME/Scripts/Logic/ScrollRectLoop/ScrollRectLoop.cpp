/*
 * Keeps cell objects only for the lines in view and lays them out itself. In each lateUpdate a
 * snapshot of the scene and settings is compared with the last one, and a difference runs
 * UpdateCells: measure the lines, swap cells in and out, repeat while new cells arrive, then place
 * them. Measure builds _lineStarts, which scroll targets, the visibility test and placement all
 * read, so it must run before them. Scrolling moves only the content; the cells follow at the next
 * update.
 */
#include "_GAME/Scripts/Logic/ScrollRectLoop/ScrollRectLoop.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Game {
namespace {

float on(engine::Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// A cell's length along an axis: its layout element's preferred size, else its own size.
float cellLength(const engine::RectTransform& cell, int axis) {
    for (auto* e : cell.gameObject()->getComponents<engine::LayoutElement>()) {
        // Disabled elements and negative preferred sizes are passed over, so the first usable
        // element decides.
        if (!e->enabled()) continue;
        float preferred = axis == 0 ? e->preferredWidth() : e->preferredHeight();
        if (preferred >= 0) return preferred;
    }
    return on(cell.rect().size(), axis);
}

// Sources are held by their object's life, so a destroyed one is never called.
template <class Source>
engine::Handle<engine::Object> lifeOf(Source* source, const char* what) {
    auto* object = dynamic_cast<engine::Object*>(source);
    // A null source is allowed and clears the link. The throw comes before the setters store
    // anything, so a refused source leaves the earlier one in place.
    if (source && !object) throw std::invalid_argument(std::string("ScrollRectLoop: the ") + what + " must be an engine object");
    return object;
}

}  // namespace

void ScrollRectLoop::setPrefabSource(ScrollRectLoopPrefabSource* source) {
    _prefabSourceLife = lifeOf(source, "cell source");
    _prefabSource = source;
}

void ScrollRectLoop::setDataSource(ScrollRectLoopDataSource* source) {
    _dataSourceLife = lifeOf(source, "data source");
    _dataSource = source;
}

ScrollRectLoopPrefabSource* ScrollRectLoop::prefabSource() const { return _prefabSourceLife ? _prefabSource : nullptr; }
ScrollRectLoopDataSource* ScrollRectLoop::dataSource() const { return _dataSourceLife ? _dataSource : nullptr; }

void ScrollRectLoop::setTotalCount(int count) {
    _totalCount = std::max(count, 0);
    // Forgets lengths past the new end, so if the count grows again those indexes start from the
    // default length.
    _lengths.erase(_lengths.lower_bound(_totalCount), _lengths.end());
}

void ScrollRectLoop::awake() { PrepareContent(); }

void ScrollRectLoop::lateUpdate() {
    // The base runs first because it may move the content, and the cells must be chosen for the
    // final position.
    engine::ScrollRect::lateUpdate();
    // Placing the cells again over an unchanged scene would place them where they are.
    if (_placed == placedFor()) return;
    UpdateCells();
}

ScrollRectLoop::Placed ScrollRectLoop::placedFor() const {
    // Scroll distance is not listed, so noticing a scroll relies on the scene's change count. The
    // sources are read through their life handles, so a destroyed one turns null and alters the
    // snapshot.
    return {engine::SceneChanges::count(), _totalCount, contentConstraintCount, spacing, padding, prefabSource(), dataSource()};
}

void ScrollRectLoop::onDestroy() { _scrollTween.kill(); }

void ScrollRectLoop::PrepareContent() {
    engine::RectTransform* c = content();
    // Runs once per content object. UpdateCells calls this on each run, and without the guard the
    // reset at the end would throw the list back to its start.
    if (!c || _preparedContent.get() == c) return;
    _preparedContent = c;
    // The content starts at the view's top (vertical) or left (horizontal) edge and grows from there.
    if (axis() == 1) {
        c->setAnchors({0, 1}, {1, 1});
        c->setPivot({0.5f, 1});
        c->setSizeDelta({0, c->sizeDelta().y});
    } else {
        c->setAnchors({0, 0}, {0, 1});
        c->setPivot({0, 0.5f});
        c->setSizeDelta({c->sizeDelta().x, 0});
    }
    c->setAnchoredPosition({0, 0});
}

float ScrollRectLoop::scrollDistance() const {
    engine::RectTransform* c = content();
    if (!c) return 0;
    // Scrolling forward moves vertical content up (positive y) but horizontal content left
    // (negative x), so an x of -240 is a distance of 240.
    return axis() == 1 ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void ScrollRectLoop::setScrollDistance(float distance) {
    engine::RectTransform* c = content();
    if (!c) return;
    engine::Vec2 p = c->anchoredPosition();
    if (axis() == 1) p.y = distance;
    else p.x = -distance;
    c->setAnchoredPosition(p);
}

float ScrollRectLoop::viewLength() const {
    engine::RectTransform* v = viewport();
    return v ? on(v->rect().size(), axis()) : 0;
}

float ScrollRectLoop::contentLength() const {
    float start = static_cast<float>(axis() == 1 ? padding.top : padding.left);
    float end = static_cast<float>(axis() == 1 ? padding.bottom : padding.right);
    // The last entry of _lineStarts already includes the leading padding, so only the trailing
    // padding is added.
    return (_lineStarts.empty() ? start : _lineStarts.back()) + end;
}

float ScrollRectLoop::scrollTargetOf(int index) const {
    const int line = lineOf(std::clamp(index, 0, std::max(_totalCount - 1, 0)));
    // The first line keeps the leading padding in view.
    float start = line == 0 ? 0 : _lineStarts[static_cast<std::size_t>(line)];
    return std::clamp(start, 0.0f, maxScroll());
}

float ScrollRectLoop::maxScroll() const { return std::max(0.0f, contentLength() - viewLength()); }

void ScrollRectLoop::Measure() {
    const int a = axis();
    for (auto& [index, cell] : _cells) {
        auto* rect = cell ? engine::componentCast<engine::RectTransform>(cell->transform()) : nullptr;
        if (!rect) continue;
        // Cells are visited in index order, so the highest index measured sets the default for
        // those not yet seen.
        _lengths[index] = _defaultLength = cellLength(*rect, a);
    }
    const float gap = on(spacing, a);
    const int lines = lineCount();
    _lineStarts.assign(static_cast<std::size_t>(lines) + 1, 0);
    float at = static_cast<float>(a == 1 ? padding.top : padding.left);
    for (int line = 0; line < lines; ++line) {
        _lineStarts[static_cast<std::size_t>(line)] = at;
        float length = 0;
        int first = line * lineSize(), last = std::min(first + lineSize(), _totalCount);
        // A line is as long as its longest cell.
        for (int i = first; i < last; ++i) {
            auto it = _lengths.find(i);
            length = std::max(length, it != _lengths.end() ? it->second : _defaultLength);
        }
        // The gap goes between lines only. Lengths 110, 90 and 90 with padding 5 and gap 10 give
        // starts 5, 125 and 225, and an end of 315.
        at += length + (line + 1 < lines ? gap : 0);
    }
    _lineStarts.back() = at;

    if (engine::RectTransform* c = content()) {
        engine::Vec2 size = c->sizeDelta();
        if (a == 1) size.y = contentLength();
        else size.x = contentLength();
        c->setSizeDelta(size);
    }
}

// Relies on _lineStarts covering each held index, which is why Measure runs right before it.
void ScrollRectLoop::PlaceCells() {
    const int a = axis(), cross = 1 - a;
    const float crossGap = on(spacing, cross);
    const float crossStart = static_cast<float>(cross == 1 ? padding.top : padding.left);
    for (auto& [index, cell] : _cells) {
        auto* rect = cell ? engine::componentCast<engine::RectTransform>(cell->transform()) : nullptr;
        if (!rect) continue;
        int line = lineOf(index), column = index % lineSize();
        float length = cellLength(*rect, a), width = cellLength(*rect, cross);
        float main = _lineStarts[static_cast<std::size_t>(line)];
        // The offset uses the cell's own width, so columns line up only when cells share the same
        // cross size.
        float side = crossStart + static_cast<float>(column) * (width + crossGap);
        using Edge = engine::RectTransform::Edge;
        if (a == 1) {
            rect->setInsetAndSizeFromParentEdge(Edge::Top, main, length);
            rect->setInsetAndSizeFromParentEdge(Edge::Left, side, width);
        } else {
            rect->setInsetAndSizeFromParentEdge(Edge::Left, main, length);
            rect->setInsetAndSizeFromParentEdge(Edge::Top, side, width);
        }
    }
}

void ScrollRectLoop::ReturnCell(int index) {
    auto it = _cells.find(index);
    if (it == _cells.end()) return;
    // The handle is copied and the entry erased before the source is called, so the list no longer
    // counts the cell as its own by then. A cell already destroyed is simply forgotten.
    engine::Handle<engine::GameObject> cell = it->second;
    _cells.erase(it);
    if (cell)
        if (auto* source = prefabSource()) source->ReturnObject(cell->transform());
}

bool ScrollRectLoop::FillView() {
    const float from = scrollDistance(), to = from + viewLength();
    auto visible = [&](int line) {
        float start = _lineStarts[static_cast<std::size_t>(line)];
        float end = _lineStarts[static_cast<std::size_t>(line) + 1];
        // Strict comparisons leave out a line that only touches an edge of the view. A line's end
        // is the next line's start, so the gap after it counts as part of it.
        return start < to && end > from;
    };

    // Collected first because ReturnCell erases from the map being walked. The count is tested
    // before the line is looked up, since an index past the end may have no entry in _lineStarts.
    // Returning these before asking for new cells lets the source hand them out again.
    std::vector<int> leaving;
    for (auto& [index, cell] : _cells)
        if (!cell || index >= _totalCount || !visible(lineOf(index))) leaving.push_back(index);
    for (int index : leaving) ReturnCell(index);

    auto* source = prefabSource();
    engine::RectTransform* c = content();
    if (!source || !c) return false;
    // Lines are in order along the axis: start at the first that ends after the view's start.
    const int lines = lineCount();
    auto firstLine = static_cast<int>(std::upper_bound(_lineStarts.begin(), _lineStarts.begin() + lines, from) - _lineStarts.begin()) - 1;
    bool added = false;
    for (int line = std::max(firstLine, 0); line < lines && visible(line); ++line) {
        int first = line * lineSize(), last = std::min(first + lineSize(), _totalCount);
        for (int index = first; index < last; ++index) {
            if (_cells.count(index)) continue;
            engine::GameObject* cell = source->GetObject(index);
            // A source may have no cell to give; the index stays empty, does not count as added
            // and is asked for again at a later fill.
            if (!cell) continue;
            cell->transform()->setParent(c, false);
            _cells[index] = cell;
            added = true;
            if (auto* data = dataSource()) data->ProvideData(cell->transform(), index);
        }
    }
    return added;
}

void ScrollRectLoop::UpdateCells() {
    // Taken before: a pass that changes the scene is followed by one more.
    _placed = placedFor();
    PrepareContent();
    // New cells may change the lengths (and so what is in view): measure again until none come.
    for (int pass = 0; pass < 8; ++pass) {
        Measure();
        if (!FillView()) break;
    }
    // The last pass may have added cells when the limit was reached, so the line starts are
    // refreshed before placing.
    Measure();
    PlaceCells();
}

void ScrollRectLoop::ClearCells() {
    while (!_cells.empty()) ReturnCell(_cells.begin()->first);
}

void ScrollRectLoop::RefillCells(int startIndex) {
    // A running glide would overwrite the new position, so it is stopped first. The distance is
    // set before UpdateCells so that cells are requested only around the target; lengths of
    // indexes not yet shown are estimates at this point.
    _scrollTween.kill();
    stopMovement();
    ClearCells();
    PrepareContent();
    Measure();
    setScrollDistance(scrollTargetOf(startIndex));
    UpdateCells();
}

void ScrollRectLoop::ScrollToCellWithinTime(int index, float seconds) {
    _scrollTween.kill();
    stopMovement();
    PrepareContent();
    Measure();
    // The target is fixed when the glide starts; lengths measured on the way do not move it.
    float target = scrollTargetOf(index);
    if (seconds <= 0) {
        setScrollDistance(target);
        UpdateCells();
        return;
    }
    // The tween's callbacks hold the list weakly and do nothing once it is gone.
    engine::Handle<ScrollRectLoop> self(this);
    _scrollTween = engine::tweens::to<float>(
                       [self] { return self ? self->scrollDistance() : 0.0f; },
                       [self](float d) {
                           if (!self) return;
                           // Clears the scroll view's own motion at each step so that it does not
                           // add to the glide.
                           self->stopMovement();
                           self->setScrollDistance(d);
                       },
                       target, seconds)
                       .setTarget(this)
                       .setUpdate(true);
}

std::map<int, engine::GameObject*> ScrollRectLoop::visibleCells() const {
    std::map<int, engine::GameObject*> out;
    for (auto& [index, cell] : _cells)
        if (cell) out[index] = cell.get();
    return out;
}

}  // namespace Game

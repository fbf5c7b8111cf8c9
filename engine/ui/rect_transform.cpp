/*
 * Keeps two descriptions of an element's place in step: anchors, pivot, size delta and anchored
 * position on one side, the plain local position on the other. Setters go through change, which
 * first takes in a local position written directly, then edits the fields and writes the result to
 * this transform and, if the rectangle changed, its descendants. Reading the anchored position may
 * also update the cached pair anchored_ and synced_, even on a const object. The rectangle itself
 * is computed on demand, climbing to the parent where the anchors stretch.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform::RectTransform() = default;

RectTransform* RectTransform::parentRect() const { return componentCast<RectTransform>(parent()); }

Vec2 RectTransform::anchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    // The pivot picks the point between the anchors: with anchors 0 and 1, pivot 0.5 and a parent
    // spanning -100 to 100, the reference lies at 0.
    Vec2 a = anchorMin_ + Vec2::scale(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + Vec2::scale(pr.size(), a);
}

void RectTransform::pull() const {
    if (localPosition() != synced_) adopt();
}

void RectTransform::adopt() const {
    Vec3 local = localPosition();
    Vec2 ref = anchorReference();
    anchored_ = {local.x - ref.x, local.y - ref.y};
    synced_ = local;
}

void RectTransform::push() {
    Vec2 ref = anchorReference();
    // Anchors say nothing about depth, so z is carried over.
    Vec3 p{ref.x + anchored_.x, ref.y + anchored_.y, localPosition().z};
    setLocalPosition(p);
    synced_ = p;
}

void RectTransform::pullTree() const {
    pull();
    for (Transform* c : children())
        if (auto* r = componentCast<RectTransform>(c)) r->pullTree();
}

void RectTransform::pushChildren() {
    for (Transform* c : children())
        if (auto* r = componentCast<RectTransform>(c)) {
            r->push();
            r->pushChildren();
        }
}

template <class F>
void RectTransform::change(F f) {
    // Without this, an edit would start from a stale anchored_ and the push would overwrite a
    // position set through the plain transform.
    pull();
    const Vec2 min = anchorMin_, max = anchorMax_, pivot = pivot_, size = sizeDelta_, anchored = anchored_;
    f();
    if (anchorMin_ == min && anchorMax_ == max && pivot_ == pivot && sizeDelta_ == size) {
        // Only the position moved (or nothing): the children stand on the same rectangle.
        if (anchored_ != anchored) push();
        return;
    }
    // Descendants placed through the plain transform take up their anchored positions against
    // the rectangle as it was.
    const Vec2 nextMin = anchorMin_, nextMax = anchorMax_, nextPivot = pivot_, nextSize = sizeDelta_, nextAnchored = anchored_;
    // The old values go back in while the descendants pull, because their reference points read
    // this rectangle through parentRect.
    anchorMin_ = min, anchorMax_ = max, pivot_ = pivot, sizeDelta_ = size, anchored_ = anchored;
    for (Transform* c : children())
        if (auto* r = componentCast<RectTransform>(c)) r->pullTree();
    anchorMin_ = nextMin, anchorMax_ = nextMax, pivot_ = nextPivot, sizeDelta_ = nextSize, anchored_ = nextAnchored;
    SceneChanges::note();
    push();
    pushChildren();
}

void RectTransform::onReplacedTransform() {
    adopt();
    pushChildren();
}

void RectTransform::onParentChanged(bool worldPositionStays) {
    // If the world position stays, the local position is the truth and the anchored one is derived
    // against the new parent; otherwise the anchored position holds and the local one is rebuilt.
    if (worldPositionStays) {
        adopt();
    } else {
        push();
    }
    pushChildren();
}

void RectTransform::setAnchorMin(Vec2 v) { change([&] { anchorMin_ = v; }); }
void RectTransform::setAnchorMax(Vec2 v) { change([&] { anchorMax_ = v; }); }
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    change([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::setPivot(Vec2 v) { change([&] { pivot_ = v; }); }
void RectTransform::setSizeDelta(Vec2 v) { change([&] { sizeDelta_ = v; }); }

Vec2 RectTransform::anchoredPosition() const {
    pull();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 v) { change([&] { anchored_ = v; }); }

Vec3 RectTransform::anchoredPosition3D() const {
    pull();
    return {anchored_.x, anchored_.y, localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vec3 v) {
    change([&] {
        anchored_ = {v.x, v.y};
        Vec3 p = localPosition();
        setLocalPosition({p.x, p.y, v.z});
        // A change of z alone causes no push, so synced_ is matched here; otherwise the next pull
        // would derive the anchored position again.
        synced_ = localPosition();
    });
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Vec2::scale(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Vec2::scale(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    change([&] {
        sizeDelta_ -= d;
        // Moving the pivot by this share keeps the opposite corner still: with pivot 0.5, a d of
        // 10 shrinks the size by 10 and shifts the pivot by 5.
        anchored_ += Vec2::scale(d, Vec2{1, 1} - pivot_);
    });
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    change([&] {
        sizeDelta_ += d;
        anchored_ += Vec2::scale(d, pivot_);
    });
}

Rect RectTransform::rect() const {
    // Pinned anchors take nothing from the parent's size.
    const RectTransform* parent = anchorMin_ == anchorMax_ ? nullptr : parentRect();
    Vec2 parentSize = parent ? parent->rect().size() : Vec2{};
    // A parent 400 wide, anchors 0.25 and 0.75 and a size delta of -20 give a width of 180; with
    // pivot 0.5 the rectangle then starts at -90.
    Vec2 size = sizeDelta_ + Vec2::scale(parentSize, anchorMax_ - anchorMin_);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = parentRect() ? parentRect()->rect().size() : Vec2{};
    change([&] {
        if (axis == Axis::Horizontal) sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
        else sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    });
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    change([&] {
        if (vertical) {
            anchorMin_.y = anchorMax_.y = anchor;
            sizeDelta_.y = size;
            // The anchored position is that of the pivot, not the edge: from the top, inset 10,
            // size 50 and pivot 0.5 give -10 - 25 = -35.
            anchored_.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
        } else {
            anchorMin_.x = anchorMax_.x = anchor;
            sizeDelta_.x = size;
            anchored_.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
        }
    });
}

std::array<Vec3, 4> RectTransform::getLocalCorners() const {
    Rect r = rect();
    return {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
            Vec3{r.xMax(), r.yMin(), 0}};
}

std::array<Vec3, 4> RectTransform::getWorldCorners() const {
    auto c = getLocalCorners();
    Affine m = localToWorld();
    for (Vec3& v : c) v = m.point(v);
    return c;
}

}  // namespace engine

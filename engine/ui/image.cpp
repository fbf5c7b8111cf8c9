/*
 * Turns a sprite and a rectangle into textured polygons, cut down when the image is partly filled.
 * draw takes the area from drawnRect, gets its visible convex pieces from fillPolygons and writes
 * them into a new draw item. Radial fills clip the rectangle against one wedge of up to 90 degrees
 * at a time.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/placeholder.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

// Both densities fall back to 100. A sprite of density 200 on a canvas of 100 gives 2, so
// preferredSize turns 64 pixels into 32 units.
float Image::pixelsPerUnit() const {
    float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100;
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100;
    return reference > 0 ? spritePpu / reference : 1;
}

Vec2 Image::preferredSize() const {
    if (!sprite_) return {};
    float ppu = pixelsPerUnit();
    return ppu > 0 ? sprite_->rect().size() / ppu : sprite_->rect().size();
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    Vec2 size = preferredSize();
    // Pin the anchors together so the size delta is the size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(size);
}

Rect Image::drawnRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect_ || !sprite_ || r.width <= 0 || r.height <= 0) return r;
    Vec2 s = sprite_->rect().size();
    if (s.x <= 0 || s.y <= 0) return r;
    float spriteAspect = s.x / s.y, rectAspect = r.width / r.height;
    Vec2 pivot = rt->pivot();
    // A relatively wider sprite keeps the full width and loses height; otherwise the reverse. The
    // pivot splits the spare room, so it stays at the same fraction of the smaller rectangle: a
    // square sprite in 200 by 100 gets w = 100 and, at pivot 0.5, moves right by 50.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
}

namespace {
using Polygon = std::vector<Vec2>;

// The part of the polygon where dot(normal, p - origin) >= 0.
Polygon clipHalfPlane(const Polygon& in, Vec2 origin, Vec2 normal) {
    Polygon out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        Vec2 a = in[i], b = in[(i + 1) % in.size()];
        float da = Vec2::dot(normal, a - origin), db = Vec2::dot(normal, b - origin);
        if (da >= 0) out.push_back(a);
        // The edge crosses the line: with da 3 and db -1 the new point lies 0.75 of the way to b.
        // The two differ in sign, so the divisor can't be zero.
        if ((da >= 0) != (db >= 0)) out.push_back(Vec2::lerp(a, b, da / (da - db)));
    }
    return out;
}

Polygon corners(Rect r) { return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}}; }
}  // namespace

std::vector<std::vector<Vec2>> Image::fillPolygons(Rect r) const {
    const float a = fillAmount_;
    if (type_ != Type::Filled || a >= 1) return {corners(r)};
    if (a <= 0) return {};
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            const float w = r.width * a;
            return {corners({fillOrigin_ == 1 ? r.xMax() - w : r.x, r.y, w, r.height})};
        }
        case FillMethod::Vertical: {
            const float h = r.height * a;
            return {corners({r.x, fillOrigin_ == 1 ? r.yMax() - h : r.y, r.width, h})};
        }
        default: break;
    }
    // Radial fills sweep from a start direction around a centre: a corner (90), an edge's middle
    // (180) or the middle (360); counter-clockwise starts from the far end of the sweep.
    const int origin = std::clamp(fillOrigin_, 0, 3);
    Vec2 centre = r.center();
    float sweep = 360, cwStart = -90.0f + 90.0f * origin, ccwStart = cwStart;
    if (fillMethod_ == FillMethod::Radial90) {
        const Vec2 corner[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        centre = corner[origin], sweep = 90, cwStart = 90.0f - 90.0f * origin, ccwStart = cwStart - 90;
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vec2 edge[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        centre = edge[origin], sweep = 180, cwStart = 180.0f - 90.0f * origin, ccwStart = cwStart - 180;
    }
    // Angles run counter-clockwise from +x. Radial90 from origin 0, clockwise at 0.5, starts at 90
    // and covers 45 to 90.
    const float lo = fillClockwise_ ? cwStart - sweep * a : ccwStart;
    const float hi = fillClockwise_ ? cwStart : ccwStart + sweep * a;
    std::vector<Polygon> out;
    // Wedges of at most 90 degrees are convex, and so is their cut of the rectangle.
    for (float from = lo; from < hi - 1e-4f; from += 90) {
        const float to = std::min(hi, from + 90);
        const float r0 = from * kDeg2Rad, r1 = to * kDeg2Rad;
        // This cut keeps what lies counter-clockwise of the from ray, the next what lies clockwise
        // of the to ray.
        Polygon p = clipHalfPlane(corners(r), centre, {-std::sin(r0), std::cos(r0)});
        p = clipHalfPlane(p, centre, {std::sin(r1), -std::cos(r1)});
        if (p.size() >= 3) out.push_back(std::move(p));
    }
    return out;
}

void Image::draw(const GraphicDraw& d) const {
    const Rect r = drawnRect();
    // Also stops NaN sizes; the divisions by width and height below rely on it.
    if (!(r.width > 0 && r.height > 0)) return;
    const Color32 color = Color32::from(drawnColor());
    DrawItem& item = d.add();
    Rect uv{0, 0, 1, 1};
    if (const SpritePtr& s = activeSprite()) uv = placeholder::bind(*s, item);
    for (const auto& poly : fillPolygons(r)) {
        const auto first = static_cast<std::uint32_t>(item.vertices.size());
        for (Vec2 p : poly) {
            // Measured against the whole rectangle, not the polygon, so a partial fill reveals
            // part of the sprite instead of squeezing it.
            const Vec2 t{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
            item.vertices.push_back({d.toWorld.point({p.x, p.y, 0}), {uv.x + t.x * uv.width, uv.y + t.y * uv.height}});
        }
        item.polygons.push_back({first, static_cast<std::uint32_t>(poly.size()), color});
    }
}

}  // namespace engine

#include "engine/render/rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/render/camera.h"

namespace engine {
namespace {

// x / 255, rounded, for x in 0..255 × 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline void blend(std::uint8_t* dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        dst[0] = static_cast<std::uint8_t>(r), dst[1] = static_cast<std::uint8_t>(g), dst[2] = static_cast<std::uint8_t>(b), dst[3] = 255;
        return;
    }
    const std::uint32_t ia = 255 - a;
    dst[0] = static_cast<std::uint8_t>(div255(r * a + dst[0] * ia));
    dst[1] = static_cast<std::uint8_t>(div255(g * a + dst[1] * ia));
    dst[2] = static_cast<std::uint8_t>(div255(b * a + dst[2] * ia));
    dst[3] = static_cast<std::uint8_t>(a + div255(dst[3] * ia));
}

struct Pixel {
    float x, y;
};

// The texel source of one item: pixels, size, and the clamp box in texels.
struct Sampler {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    std::int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;  // 16.16 fixed point
    std::int64_t scaleX = 0, scaleY = 0;                   // texels per uv unit, 16.16
    Color32 blank;                                         // a texture without pixels

    // Bilinear sample at 16.16 texel coordinates (texel centres at whole numbers).
    inline void sample(std::int64_t tx, std::int64_t ty, std::uint32_t out[4]) const {
        tx = std::clamp(tx, minX, maxX);
        ty = std::clamp(ty, minY, maxY);
        const int ix = static_cast<int>(tx >> 16), iy = static_cast<int>(ty >> 16);
        const std::uint32_t fx = static_cast<std::uint32_t>((tx >> 8) & 255), fy = static_cast<std::uint32_t>((ty >> 8) & 255);
        const int ix1 = (static_cast<std::int64_t>(ix + 1) << 16) <= maxX ? ix + 1 : ix;
        const int iy1 = (static_cast<std::int64_t>(iy + 1) << 16) <= maxY ? iy + 1 : iy;
        const std::uint8_t* p00 = pixels + (static_cast<std::size_t>(iy) * width + ix) * 4;
        if ((fx | fy) == 0) {
            // On a texel centre: that texel alone.
            out[0] = p00[0], out[1] = p00[1], out[2] = p00[2], out[3] = p00[3];
            return;
        }
        const std::uint8_t* p10 = pixels + (static_cast<std::size_t>(iy) * width + ix1) * 4;
        const std::uint8_t* p01 = pixels + (static_cast<std::size_t>(iy1) * width + ix) * 4;
        const std::uint8_t* p11 = pixels + (static_cast<std::size_t>(iy1) * width + ix1) * 4;
        const std::uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
        for (int c = 0; c < 4; ++c) out[c] = (p00[c] * w00 + p10[c] * w10 + p01[c] * w01 + p11[c] * w11 + 32768) >> 16;
    }
};

// The clip box in whole pixels: [x0, x1) × [y0, y1).
struct Box {
    int x0, y0, x1, y1;
};

Box clipBox(const DrawItem& item, const Projection& proj, const Texture& target) {
    float x0 = 0, y0 = 0, x1 = static_cast<float>(target.width()), y1 = static_cast<float>(target.height());
    auto cut = [&](Rect r) {
        x0 = std::max(x0, r.xMin()), y0 = std::max(y0, r.yMin());
        x1 = std::min(x1, r.xMax()), y1 = std::min(y1, r.yMax());
    };
    cut(proj.pixelRect);
    if (item.clip) cut(*item.clip);
    // Pixels whose centre lies inside the box.
    auto lo = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    return {lo(x0), lo(y0), lo(x1), lo(y1)};
}

void drawPolygon(const DrawItem& item, const DrawPolygon& poly, const Pixel* pts, const Vec2* uvs, const Sampler* sampler,
                 const Box& box, Texture& target, std::uint8_t* stencil) {
    const std::uint32_t n = poly.count;
    if (n < 3) return;
    // The affine map from pixel position to uv, from the widest triangle of the polygon's fan.
    std::uint32_t bi = 1;
    float best = 0;
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        float area = std::fabs((pts[i].x - pts[0].x) * (pts[i + 1].y - pts[0].y) - (pts[i + 1].x - pts[0].x) * (pts[i].y - pts[0].y));
        if (area > best) best = area, bi = i;
    }
    if (!(best > 1e-6f)) return;
    const Pixel a = pts[0], b = pts[bi], c = pts[bi + 1];
    const Vec2 ua = uvs[0], ub = uvs[bi], uc = uvs[bi + 1];
    const double det = static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(c.x - a.x) * (b.y - a.y);
    // d(uv)/dx and d(uv)/dy
    const double dudx = ((ub.x - ua.x) * static_cast<double>(c.y - a.y) - (uc.x - ua.x) * static_cast<double>(b.y - a.y)) / det;
    const double dudy = ((uc.x - ua.x) * static_cast<double>(b.x - a.x) - (ub.x - ua.x) * static_cast<double>(c.x - a.x)) / det;
    const double dvdx = ((ub.y - ua.y) * static_cast<double>(c.y - a.y) - (uc.y - ua.y) * static_cast<double>(b.y - a.y)) / det;
    const double dvdy = ((uc.y - ua.y) * static_cast<double>(b.x - a.x) - (ub.y - ua.y) * static_cast<double>(c.x - a.x)) / det;

    float minY = pts[0].y, maxY = pts[0].y;
    for (std::uint32_t i = 1; i < n; ++i) minY = std::min(minY, pts[i].y), maxY = std::max(maxY, pts[i].y);
    const int rowStart = std::max(box.y0, static_cast<int>(std::ceil(minY - 0.5f)));
    const int rowEnd = std::min(box.y1, static_cast<int>(std::ceil(maxY - 0.5f)));
    const int tw = target.width();
    std::uint8_t* const out = target.mutablePixels();
    const std::uint32_t cr = poly.color.r, cg = poly.color.g, cb = poly.color.b, ca = poly.color.a;
    const bool stencilTest = item.stencilTest != StencilTest::Always;
    const bool stencilWrite = item.stencilWrite != StencilWrite::Keep;

    for (int row = rowStart; row < rowEnd; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        float xl = INFINITY, xr = -INFINITY;
        for (std::uint32_t i = 0; i < n; ++i) {
            Pixel p = pts[i], q = pts[(i + 1) % n];
            if (p.y > q.y) std::swap(p, q);
            if (!(y >= p.y && y < q.y)) continue;
            const float x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
            xl = std::min(xl, x), xr = std::max(xr, x);
        }
        if (!(xl < xr)) continue;
        const int colStart = std::max(box.x0, static_cast<int>(std::ceil(xl - 0.5f)));
        const int colEnd = std::min(box.x1, static_cast<int>(std::ceil(xr - 0.5f)));
        if (colStart >= colEnd) continue;
        std::uint8_t* dst = out + (static_cast<std::size_t>(row) * tw + colStart) * 4;
        std::uint8_t* st = stencil + static_cast<std::size_t>(row) * tw + colStart;
        const int count = colEnd - colStart;

        if (!sampler && !stencilTest && !stencilWrite && item.writeColor && ca == 255) {
            const std::uint8_t c[4] = {static_cast<std::uint8_t>(cr), static_cast<std::uint8_t>(cg), static_cast<std::uint8_t>(cb), 255};
            for (int i = 0; i < count; ++i, dst += 4) std::memcpy(dst, c, 4);
            continue;
        }
        if (!sampler) {
            for (int i = 0; i < count; ++i, dst += 4, ++st) {
                if (stencilTest && ((*st == item.stencilRef) != (item.stencilTest == StencilTest::Equal))) continue;
                if (stencilWrite) *st = static_cast<std::uint8_t>(item.stencilWrite == StencilWrite::Increment ? *st + 1 : *st - 1);
                if (item.writeColor) blend(dst, cr, cg, cb, ca);
            }
            continue;
        }
        const double px = colStart + 0.5 - a.x, py = y - a.y;
        const double u0 = ua.x + dudx * px + dudy * py, v0 = ua.y + dvdx * px + dvdy * py;
        // 16.16 texel coordinates with texel centres on whole numbers.
        std::int64_t tx = std::llround(u0 * static_cast<double>(sampler->scaleX)) - 32768;
        std::int64_t ty = std::llround(v0 * static_cast<double>(sampler->scaleY)) - 32768;
        const std::int64_t stepX = std::llround(dudx * static_cast<double>(sampler->scaleX));
        const std::int64_t stepY = std::llround(dvdx * static_cast<double>(sampler->scaleY));
        std::uint32_t s[4];
        const bool white = cr == 255 && cg == 255 && cb == 255 && ca == 255;
        if (!stencilTest && !stencilWrite && item.writeColor && sampler->pixels) {
            // The common case: no stencil, sample and blend only.
            for (int i = 0; i < count; ++i, dst += 4, tx += stepX, ty += stepY) {
                sampler->sample(tx, ty, s);
                if (white) blend(dst, s[0], s[1], s[2], s[3]);
                else blend(dst, div255(s[0] * cr), div255(s[1] * cg), div255(s[2] * cb), div255(s[3] * ca));
            }
            continue;
        }
        for (int i = 0; i < count; ++i, dst += 4, ++st, tx += stepX, ty += stepY) {
            if (stencilTest && ((*st == item.stencilRef) != (item.stencilTest == StencilTest::Equal))) continue;
            if (sampler->pixels) {
                sampler->sample(tx, ty, s);
            } else {
                s[0] = sampler->blank.r, s[1] = sampler->blank.g, s[2] = sampler->blank.b, s[3] = sampler->blank.a;
            }
            if (stencilWrite && (!item.stencilNeedsAlpha || s[3] > 0))
                *st = static_cast<std::uint8_t>(item.stencilWrite == StencilWrite::Increment ? *st + 1 : *st - 1);
            if (item.writeColor) blend(dst, div255(s[0] * cr), div255(s[1] * cg), div255(s[2] * cb), div255(s[3] * ca));
        }
    }
}

}  // namespace

Vec2 Projection::toPixels(Vec3 world) const {
    if (!camera) return {world.x, world.y};
    Vec3 v = camera->worldToViewportPoint(world);
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height};
}

void Rasterizer::fill(Texture& target, Rect area, Color32 color) {
    auto lo = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    const int x0 = std::max(0, lo(area.xMin())), x1 = std::min(target.width(), lo(area.xMax()));
    const int y0 = std::max(0, lo(area.yMin())), y1 = std::min(target.height(), lo(area.yMax()));
    if (target.format() == TextureFormat::RGB24) color.a = 255;
    std::uint8_t* out = target.mutablePixels();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) std::memcpy(out + (static_cast<std::size_t>(y) * target.width() + x) * 4, &color, 4);
}

void Rasterizer::drawItem(const DrawItem& item, const Projection& projection, Texture& target, std::vector<std::uint8_t>& stencil) {
    const std::size_t area = static_cast<std::size_t>(target.width()) * target.height();
    if (stencil.size() != area) stencil.assign(area, 0);
    const Box box = clipBox(item, projection, target);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;

    Sampler sampler;
    const Sampler* use = nullptr;
    if (const Texture* t = item.texture.get()) {
        use = &sampler;
        Rect r = item.sampleRect.width > 0 && item.sampleRect.height > 0 ? item.sampleRect : Rect{0, 0, t->size().x, t->size().y};
        const int sx0 = std::clamp(static_cast<int>(std::floor(r.xMin())), 0, t->width() - 1);
        const int sy0 = std::clamp(static_cast<int>(std::floor(r.yMin())), 0, t->height() - 1);
        const int sx1 = std::clamp(static_cast<int>(std::ceil(r.xMax())) - 1, sx0, t->width() - 1);
        const int sy1 = std::clamp(static_cast<int>(std::ceil(r.yMax())) - 1, sy0, t->height() - 1);
        sampler.pixels = t->hasPixels() ? t->pixels().data() : nullptr;
        sampler.blank = t->getPixel32(0, 0);
        sampler.width = t->width();
        sampler.minX = static_cast<std::int64_t>(sx0) << 16, sampler.maxX = static_cast<std::int64_t>(sx1) << 16;
        sampler.minY = static_cast<std::int64_t>(sy0) << 16, sampler.maxY = static_cast<std::int64_t>(sy1) << 16;
        sampler.scaleX = static_cast<std::int64_t>(t->width()) << 16;
        sampler.scaleY = static_cast<std::int64_t>(t->height()) << 16;
    }
    std::vector<Pixel> pts;
    std::vector<Vec2> uvs;
    for (const DrawPolygon& poly : item.polygons) {
        if (poly.first + poly.count > item.vertices.size() || poly.count < 3) continue;
        pts.resize(poly.count);
        uvs.resize(poly.count);
        bool ok = true;
        for (std::uint32_t i = 0; i < poly.count; ++i) {
            const DrawVertex& v = item.vertices[poly.first + i];
            Vec2 p = item.screenSpace ? Vec2{v.position.x, v.position.y} : projection.toPixels(v.position);
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7f || std::fabs(p.y) > 1e7f) ok = false;
            pts[i] = {p.x, p.y};
            uvs[i] = v.uv;
        }
        if (ok) drawPolygon(item, poly, pts.data(), uvs.data(), use, box, target, stencil.data());
    }
}

void Rasterizer::draw(const DrawList& list, const Projection& projection, Texture& target, std::vector<std::uint8_t>& stencil) {
    for (const DrawItem& item : list.items()) drawItem(item, projection, target, stencil);
}

}  // namespace engine

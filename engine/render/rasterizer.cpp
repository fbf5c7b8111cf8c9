#include "engine/render/rasterizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/render/camera.h"
#include "engine/render/raster_internal.h"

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

using raster::Sampler;
using raster::u8x8;
using raster::u8x16;
using raster::u16x8;

// Blends widen 8-bit channels to 16 bits, so straight-alpha colours take two multiplies and an
// exact rounding divide by 255 per channel, bit for bit what `blend` gives.
using u8x32 = std::uint8_t __attribute__((vector_size(32)));
using u16x16 = std::uint16_t __attribute__((vector_size(32)));

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define HM_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define HM_VECTOR_CLONES
#endif

// Blends eight straight-alpha source pixels over the target's.
[[gnu::always_inline]] inline void blend8(std::uint8_t* dst, u8x32 s8) {
    u8x32 d8;
    const u8x8 alphas = __builtin_shufflevector(s8, s8, 3, 7, 11, 15, 19, 23, 27, 31);
    std::uint64_t a8;
    std::memcpy(&a8, &alphas, 8);
    if (a8 == ~std::uint64_t{0}) {
        std::memcpy(dst, &s8, 32);  // opaque: the source as it is
        return;
    }
    if (a8 == 0) return;  // clear: the target as it is
    std::memcpy(&d8, dst, 32);
    // Pixels 0-3 and 4-7, one 16-bit lane per channel.
    u16x16 sl = __builtin_convertvector(__builtin_shufflevector(s8, s8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), u16x16);
    u16x16 sh = __builtin_convertvector(__builtin_shufflevector(s8, s8, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31), u16x16);
    const u16x16 dl = __builtin_convertvector(__builtin_shufflevector(d8, d8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), u16x16);
    const u16x16 dh = __builtin_convertvector(__builtin_shufflevector(d8, d8, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31), u16x16);
    const u16x16 al = __builtin_shufflevector(sl, sl, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const u16x16 ah = __builtin_shufflevector(sh, sh, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    // The alpha lane blends 255 by a, giving a + d.a × (255 - a) / 255.
    const u16x16 alphaLane{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    sl |= alphaLane, sh |= alphaLane;
    u16x16 xl = sl * al + dl * (255 - al) + 128, xh = sh * ah + dh * (255 - ah) + 128;
    xl = (xl + (xl >> 8)) >> 8, xh = (xh + (xh >> 8)) >> 8;
    const u8x16 lo = __builtin_convertvector(xl, u8x16), hi = __builtin_convertvector(xh, u8x16);
    std::memcpy(dst, &lo, 16);
    std::memcpy(dst + 16, &hi, 16);
}

// Blends four straight-alpha source pixels over the target's, as `blend8` does.
[[gnu::always_inline]] inline void blend4(std::uint8_t* dst, u8x16 s8) {
    u8x16 d8;
    using u8x4 = std::uint8_t __attribute__((vector_size(4)));
    const u8x4 alphas = __builtin_shufflevector(s8, s8, 3, 7, 11, 15);
    std::uint32_t a4;
    std::memcpy(&a4, &alphas, 4);
    if (a4 == ~std::uint32_t{0}) {
        std::memcpy(dst, &s8, 16);
        return;
    }
    if (a4 == 0) return;
    std::memcpy(&d8, dst, 16);
    u16x16 sw = __builtin_convertvector(s8, u16x16);
    const u16x16 dw = __builtin_convertvector(d8, u16x16);
    const u16x16 aw = __builtin_shufflevector(sw, sw, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    sw |= u16x16{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    u16x16 x = sw * aw + dw * (255 - aw) + 128;
    x = (x + (x >> 8)) >> 8;
    const u8x16 out = __builtin_convertvector(x, u8x16);
    std::memcpy(dst, &out, 16);
}

// Blends `count` straight-alpha source pixels over the target's, eight at a time (one AVX2
// register where the processor has it, two SSE2 halves where not), then four, then one by one:
// the last few are read and written where they lie, never gathered into a padded copy (whose
// wide read after narrow writes stalls the processor).
HM_VECTOR_CLONES
void blendSpan(std::uint8_t* dst, const std::uint8_t* src, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8, dst += 32, src += 32) {
        u8x32 s8;
        std::memcpy(&s8, src, 32);
        blend8(dst, s8);
    }
    if (i + 4 <= count) {
        u8x16 s4;
        std::memcpy(&s4, src, 16);
        blend4(dst, s4), i += 4, dst += 16, src += 16;
    }
    for (; i < count; ++i, dst += 4, src += 4) blend(dst, src[0], src[1], src[2], src[3]);
}

// `blendSpan` from a mirrored picture: `first` is the source of the first pixel, the next ones
// lie before it. Turned round in registers, so no reversed copy is written and read back.
HM_VECTOR_CLONES
void blendSpanReversed(std::uint8_t* dst, const std::uint8_t* first, int count) {
    using u32x8 = std::uint32_t __attribute__((vector_size(32)));
    using u32x4 = std::uint32_t __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 8 <= count; i += 8, dst += 32, first -= 32) {
        u32x8 v;
        std::memcpy(&v, first - 28, 32);
        blend8(dst, reinterpret_cast<u8x32>(__builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0)));
    }
    if (i + 4 <= count) {
        u32x4 v;
        std::memcpy(&v, first - 12, 16);
        blend4(dst, reinterpret_cast<u8x16>(__builtin_shufflevector(v, v, 3, 2, 1, 0))), i += 4, dst += 16, first -= 16;
    }
    for (; i < count; ++i, dst += 4, first -= 4) blend(dst, first[0], first[1], first[2], first[3]);
}

// Blends one straight-alpha colour over `count` target pixels; with a stencil row, only where its
// value is (or, `wantEqual` false, is not) `ref`. Bit for bit what `blend` gives.
HM_VECTOR_CLONES
void solidSpan(std::uint8_t* dst, int count, Color32 c, const std::uint8_t* st, std::uint8_t ref, bool wantEqual) {
    if (c.a == 0) return;
    const std::uint16_t a = c.a, keep = static_cast<std::uint16_t>(255 - a);
    const std::uint16_t ch[4] = {c.r, c.g, c.b, 255};
    u16x16 add;
    for (int k = 0; k < 16; ++k) add[k] = static_cast<std::uint16_t>(ch[k & 3] * a + 128);
    using i8x8 = std::int8_t __attribute__((vector_size(8)));
    using i32x8 = std::int32_t __attribute__((vector_size(32)));
    using u32x8 = std::uint32_t __attribute__((vector_size(32)));
    auto eight = [&](std::uint8_t* d, const std::uint8_t* s) __attribute__((always_inline)) {
        u32x8 pass = ~u32x8{};
        if (s) {
            i8x8 sv;
            std::memcpy(&sv, s, 8);
            i8x8 eq = sv == static_cast<std::int8_t>(ref);
            if (!wantEqual) eq = ~eq;
            std::uint64_t bits;
            std::memcpy(&bits, &eq, 8);
            if (bits == 0) return;
            pass = reinterpret_cast<u32x8>(__builtin_convertvector(eq, i32x8));
        }
        u8x32 d8;
        std::memcpy(&d8, d, 32);
        u16x16 xl = __builtin_convertvector(__builtin_shufflevector(d8, d8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), u16x16) * keep + add;
        u16x16 xh = __builtin_convertvector(__builtin_shufflevector(d8, d8, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31), u16x16) * keep + add;
        xl = (xl + (xl >> 8)) >> 8, xh = (xh + (xh >> 8)) >> 8;
        const u8x16 lo = __builtin_convertvector(xl, u8x16), hi = __builtin_convertvector(xh, u8x16);
        u8x32 out = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                            27, 28, 29, 30, 31);
        const u32x8 mixed = (reinterpret_cast<u32x8>(out) & pass) | (reinterpret_cast<u32x8>(d8) & ~pass);
        std::memcpy(d, &mixed, 32);
    };
    int i = 0;
    for (; i + 8 <= count; i += 8, dst += 32) eight(dst, st ? st + i : nullptr);
    // The last few one by one, where they lie (see blendSpan).
    for (; i < count; ++i, dst += 4)
        if (!st || (st[i] == ref) == wantEqual) blend(dst, c.r, c.g, c.b, c.a);
}

// Filters `count` pixels along a texel row with fixed weights: pixel k from texels k and k + 1 of
// `top` and `bottom` (weights out of 256: `fx` to the right, `fy` to the bottom row), as
// `Sampler::sample` does. With `fx` zero, texel k + 1 is never read.
HM_VECTOR_CLONES
void filterRow(std::uint8_t* out, const std::uint8_t* top, const std::uint8_t* bottom, std::uint16_t fx, std::uint16_t fy, int count) {
    const std::uint16_t gx = static_cast<std::uint16_t>(256 - fx), gy = static_cast<std::uint16_t>(256 - fy);
    int k = 0;
    // Four pixels widened to 16 bits per channel.
    auto bytes = [](const std::uint8_t* p) __attribute__((always_inline)) {
        u8x16 v;
        std::memcpy(&v, p, 16);
        return v;
    };
#define widen(p) __builtin_convertvector(bytes(p), u16x16)
    if (fx == 0) {
        for (; k + 4 <= count; k += 4) {
            const u16x16 v = (widen(top + k * 4) * gy + widen(bottom + k * 4) * fy + 128) >> 8;
            const u8x16 px = __builtin_convertvector(v, u8x16);
            std::memcpy(out + k * 4, &px, 16);
        }
    } else {
        // Each group of four reads the texel after it, which the row has.
        for (; k + 4 <= count; k += 4) {
            const u16x16 v0 = (widen(top + k * 4) * gy + widen(bottom + k * 4) * fy + 128) >> 8;
            const u16x16 v1 = (widen(top + k * 4 + 4) * gy + widen(bottom + k * 4 + 4) * fy + 128) >> 8;
            const u8x16 px = __builtin_convertvector((v0 * gx + v1 * fx + 128) >> 8, u8x16);
            std::memcpy(out + k * 4, &px, 16);
        }
    }
    for (; k < count; ++k)
        for (int c = 0; c < 4; ++c) {
            const int i = k * 4 + c;
            const std::uint32_t v0 = (top[i] * gy + bottom[i] * fy + 128u) >> 8;
            const std::uint32_t v1 = fx ? (top[i + 4] * gy + bottom[i + 4] * fy + 128u) >> 8 : 0;
            out[i] = static_cast<std::uint8_t>((v0 * gx + v1 * fx + 128) >> 8);
        }
#undef widen
}

// Copies `count` pixels ending at `last` (inclusive) into `out` in reverse order (a mirrored picture).
void reverseCopy(std::uint8_t* out, const std::uint8_t* last, int count) {
    using u32x4 = std::uint32_t __attribute__((vector_size(16)));
    int k = 0;
    for (; k + 4 <= count; k += 4, out += 16, last -= 16) {
        u32x4 v;
        std::memcpy(&v, last - 12, 16);
        v = __builtin_shufflevector(v, v, 3, 2, 1, 0);
        std::memcpy(out, &v, 16);
    }
    for (; k < count; ++k, out += 4, last -= 4) std::memcpy(out, last, 4);
}

// Multiplies `count` pixels by a colour, channel by channel.
void tintSpan(std::uint8_t* px, int count, Color32 c) {
    // Four pixels at a time in 16-bit lanes: div255 of a product of two bytes fits 16 bits.
    using u8x16 = std::uint8_t __attribute__((vector_size(16)));
    using u16x16 = std::uint16_t __attribute__((vector_size(32)));
    const u16x16 t = {c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a};
    int i = 0;
    for (; i + 16 <= count * 4; i += 16) {
        u8x16 v;
        std::memcpy(&v, px + i, 16);
        u16x16 x = __builtin_convertvector(v, u16x16) * t + 128;
        x = (x + (x >> 8)) >> 8;
        v = __builtin_convertvector(x, u8x16);
        std::memcpy(px + i, &v, 16);
    }
    const std::uint32_t s[4] = {c.r, c.g, c.b, c.a};
    for (; i < count * 4; ++i) px[i] = static_cast<std::uint8_t>(div255(px[i] * s[i & 3]));
}

// The clip box in whole pixels: [x0, x1) × [y0, y1).
struct Box {
    int x0, y0, x1, y1;
};

// The target's pixels as the drawing sees them, taken once on the calling thread, so threads drawing
// bands never call into the texture.
struct Canvas {
    std::uint8_t* pixels;
    int width;
    bool opaque;  // no alpha kept (RGB24)
    explicit Canvas(Texture& target)
        : pixels(target.mutablePixels()), width(target.width()), opaque(target.format() == TextureFormat::RGB24) {}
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
                 const Box& box, const Canvas& target, std::uint8_t* stencil) {
    const std::uint32_t n = poly.count;
    if (n < 3) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (std::uint32_t i = 1; i < n; ++i) minY = std::min(minY, pts[i].y), maxY = std::max(maxY, pts[i].y);
    const int rowStart = std::max(box.y0, static_cast<int>(std::ceil(minY - 0.5f)));
    const int rowEnd = std::min(box.y1, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (rowStart >= rowEnd) return;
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

    const int tw = target.width;
    std::uint8_t* const out = target.pixels;
    const std::uint32_t cr = poly.color.r, cg = poly.color.g, cb = poly.color.b, ca = poly.color.a;
    const bool stencilTest = item.stencilTest != StencilTest::Always;
    const bool stencilWrite = item.stencilWrite != StencilWrite::Keep;

    // The edges that are not level, each from its lower end.
    struct Edge {
        Pixel p;
        float dx, dy;
    };
    Edge edgesHere[8];
    std::vector<Edge> edgesMore;
    Edge* edges = edgesHere;
    if (n > 8) edgesMore.resize(n), edges = edgesMore.data();
    std::uint32_t edgeCount = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        Pixel p = pts[i], q = pts[(i + 1) % n];
        if (p.y > q.y) std::swap(p, q);
        if (p.y < q.y) edges[edgeCount++] = {p, q.x - p.x, q.y - p.y};
    }
    auto nearest = [](double v) { return static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5); };

    // An upright rectangle (tiles, unturned sprites, UI) spans the same columns on every row.
    bool upright = n == 4 && edgeCount == 2 && edges[0].dx == 0 && edges[1].dx == 0;
    const float uprightL = upright ? std::min(edges[0].p.x, edges[1].p.x) : 0, uprightR = upright ? std::max(edges[0].p.x, edges[1].p.x) : 0;

    for (int row = rowStart; row < rowEnd; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        float xl = INFINITY, xr = -INFINITY;
        if (upright) xl = uprightL, xr = uprightR;
        else for (std::uint32_t i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            if (!(y >= e.p.y && y < e.p.y + e.dy)) continue;
            const float x = e.p.x + (y - e.p.y) * e.dx / e.dy;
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
        if (!sampler && !stencilWrite && item.writeColor) {
            solidSpan(dst, count, poly.color, stencilTest ? st : nullptr, item.stencilRef, item.stencilTest == StencilTest::Equal);
            continue;
        }
        // 16.16 texel coordinates with texel centres on whole numbers, and their step per pixel.
        std::int64_t tx = 0, ty = 0, stepX = 0, stepY = 0;
        if (sampler) {
            const double px = colStart + 0.5 - a.x, py = y - a.y;
            const double u0 = ua.x + dudx * px + dudy * py, v0 = ua.y + dvdx * px + dvdy * py;
            // The filter weights keep 8 bits; the extra 128 rounds to them, so a position a hair
            // short of a texel centre (float error) samples that texel alone.
            tx = nearest(u0 * static_cast<double>(sampler->scaleX)) - 32768 + 128;
            ty = nearest(v0 * static_cast<double>(sampler->scaleY)) - 32768 + 128;
            stepX = nearest(dudx * static_cast<double>(sampler->scaleX));
            stepY = nearest(dvdx * static_cast<double>(sampler->scaleY));
        }
        // Blended as they come, with no stencil or tint to apply first.
        const bool plainBlend = !stencilTest && !stencilWrite && item.writeColor && cr == 255 && cg == 255 && cb == 255 && ca == 255;
        // The span goes in pieces through a row of source colours: sampled, stencil-tested (a failed
        // test clears the pixel's alpha), tinted, then blended.
        constexpr int kChunk = 256;
        alignas(16) std::uint8_t buf[kChunk * 4];
        for (int done = 0; done < count; done += kChunk) {
            const int n = std::min(kChunk, count - done);
            const std::uint8_t* src = buf;
            if (!sampler || !sampler->pixels) {
                const Color32 c = sampler ? sampler->blank : poly.color;
                for (int i = 0; i < n; ++i) std::memcpy(buf + i * 4, &c, 4);
            } else if (stepY == 0 && (stepX == 65536 || stepX == -65536) && (tx & 0xff00) == 0 && (ty & 0xff00) == 0 &&
                       ty >= sampler->minY && ty <= sampler->maxY) {
                // One texel per pixel along a texel row: copied, not filtered.
                const std::uint8_t* texRow = sampler->pixels + static_cast<std::size_t>(ty >> 16) * sampler->width * 4;
                // Texel indices: the first, the step, and the clamp box's; past the box the edge repeats.
                const std::int64_t first = tx >> 16, step = stepX > 0 ? 1 : -1;
                const std::int64_t lo = sampler->minX >> 16, hi = sampler->maxX >> 16;
                const std::int64_t lastIx = first + step * (n - 1);
                if (step > 0 && first >= lo && lastIx <= hi) {
                    src = texRow + first * 4;
                } else if (step < 0 && first <= hi && lastIx >= lo && plainBlend) {
                    blendSpanReversed(dst + done * 4, texRow + first * 4, n);
                    tx += stepX * n;
                    continue;
                } else {
                    for (int i = 0; i < n; ++i) {
                        const std::int64_t ix = first + step * i;
                        if (ix >= lo && ix <= hi) {
                            // The run inside the box, reversed for a mirrored picture.
                            const int run = static_cast<int>(std::min<std::int64_t>(n - i, step > 0 ? hi - ix + 1 : ix - lo + 1));
                            const std::uint8_t* from = texRow + ix * 4;
                            if (step > 0) {
                                std::memcpy(buf + i * 4, from, static_cast<std::size_t>(run) * 4);
                            } else {
                                reverseCopy(buf + i * 4, from, run);
                            }
                            i += run - 1;
                        } else {
                            std::memcpy(buf + i * 4, texRow + std::clamp(ix, lo, hi) * 4, 4);
                        }
                    }
                }
            } else if (stepY == 0 && (stepX == 65536 || stepX == -65536) && ty >= sampler->minY && ty <= sampler->maxY) {
                // One texel per pixel between texel centres: fixed filter weights along the row.
                const std::uint16_t fx = static_cast<std::uint16_t>((tx >> 8) & 255), fy = static_cast<std::uint16_t>((ty >> 8) & 255);
                const std::size_t rowBytes = static_cast<std::size_t>(sampler->width) * 4;
                const std::uint8_t* top = sampler->pixels + static_cast<std::size_t>(ty >> 16) * rowBytes;
                const std::uint8_t* bottom = fy ? top + rowBytes : top;
                const std::int64_t first = tx >> 16, step = stepX > 0 ? 1 : -1;
                // Texels read stay in the box: the last one has no right neighbour to mix in.
                const std::int64_t lo = sampler->minX >> 16, hi = (sampler->maxX >> 16) - (fx ? 1 : 0);
                alignas(16) std::uint8_t flipped[kChunk * 4];
                for (int i = 0; i < n; ++i) {
                    const std::int64_t ix = first + step * i;
                    if (ix < lo || ix > hi) {
                        sampler->sample(tx + stepX * i, ty, buf + i * 4);
                        continue;
                    }
                    const int run = static_cast<int>(std::min<std::int64_t>(n - i, step > 0 ? hi - ix + 1 : ix - lo + 1));
                    if (step > 0) {
                        filterRow(buf + i * 4, top + ix * 4, bottom + ix * 4, fx, fy, run);
                    } else {
                        const std::int64_t from = ix - run + 1;
                        filterRow(flipped, top + from * 4, bottom + from * 4, fx, fy, run);
                        reverseCopy(buf + i * 4, flipped + (run - 1) * 4, run);
                    }
                    i += run - 1;
                }
            } else {
                raster::sampleSpan(*sampler, tx, ty, stepX, stepY, n, buf);
            }
            tx += stepX * n, ty += stepY * n;
            if (stencilTest || stencilWrite) {
                if (src != buf) std::memcpy(buf, src, static_cast<std::size_t>(n) * 4), src = buf;
                const bool wantEqual = item.stencilTest == StencilTest::Equal;
                for (int i = 0; i < n; ++i) {
                    std::uint8_t& sv = st[done + i];
                    if (stencilTest && ((sv == item.stencilRef) != wantEqual)) {
                        buf[i * 4 + 3] = 0;
                        continue;
                    }
                    // A solid colour writes everywhere; a sampled one only where it has alpha.
                    if (stencilWrite && (!sampler || !item.stencilNeedsAlpha || buf[i * 4 + 3] > 0))
                        sv = static_cast<std::uint8_t>(item.stencilWrite == StencilWrite::Increment ? sv + 1 : sv - 1);
                }
            }
            if (!item.writeColor) continue;
            if (sampler && !(cr == 255 && cg == 255 && cb == 255 && ca == 255)) {
                if (src != buf) std::memcpy(buf, src, static_cast<std::size_t>(n) * 4), src = buf;
                tintSpan(buf, n, poly.color);
            }
            blendSpan(dst + done * 4, src, n);
        }
    }
}

}  // namespace

namespace {
// A projection's toPixels for many points, the camera read once.
struct PixelsOf {
    Rect pixelRect;
    std::optional<Camera::ViewportMapping> mapping;
    explicit PixelsOf(const Projection& p) : pixelRect(p.pixelRect) {
        if (p.camera) mapping = p.camera->viewportMapping();
    }
    Vec2 operator()(Vec3 world) const {
        if (!mapping) return {world.x, world.y};
        const Vec3 v = (*mapping)(world);
        return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height};
    }
};
}  // namespace

Vec2 Projection::toPixels(Vec3 world) const { return PixelsOf(*this)(world); }

namespace {

// The whole pixels whose centres lie inside `area`, within the target: [x0, x1) × [y0, y1).
Box pixelsOf(Rect area, const Texture& target) {
    auto lo = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    return {std::max(0, lo(area.xMin())), std::max(0, lo(area.yMin())), std::min(target.width(), lo(area.xMax())),
            std::min(target.height(), lo(area.yMax()))};
}

// Fills rows [y0, y1) of `box` with one colour (opaque on a target without alpha).
void fillRows(const Canvas& target, Box box, int y0, int y1, Color32 color) {
    if (target.opaque) color.a = 255;
    y0 = std::max(y0, box.y0), y1 = std::min(y1, box.y1);
    if (box.x0 >= box.x1 || y0 >= y1) return;
    std::uint8_t* out = target.pixels;
    // One row of the colour, copied into every row.
    std::uint8_t* first = out + (static_cast<std::size_t>(y0) * target.width + box.x0) * 4;
    for (int x = box.x0; x < box.x1; ++x) std::memcpy(first + (x - box.x0) * 4, &color, 4);
    for (int y = y0 + 1; y < y1; ++y)
        std::memcpy(out + (static_cast<std::size_t>(y) * target.width + box.x0) * 4, first, static_cast<std::size_t>(box.x1 - box.x0) * 4);
}

}  // namespace

void Rasterizer::fill(Texture& target, Rect area, Color32 color) {
    const Box box = pixelsOf(area, target);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    fillRows(Canvas(target), box, box.y0, box.y1, color);
}

namespace {

// A draw list made ready: every item's clip box and sampler, every polygon's corners in pixels.
struct Prepared {
    struct Item {
        const DrawItem* item;
        Box box;
        Sampler sampler;
        bool textured;
    };
    struct Polygon {
        std::uint32_t item;
        const DrawPolygon* poly;
        std::uint32_t corners;  // first in `pts` and `uvs`
        int rowStart, rowEnd;   // rows it may touch
    };
    std::vector<Item> items;
    std::vector<Polygon> polygons;
    std::vector<Pixel> pts;
    std::vector<Vec2> uvs;

    void add(const DrawItem& item, const Projection& projection, const PixelsOf& toPixels, const Texture& target) {
        const Box box = clipBox(item, projection, target);
        if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
        Item ready{&item, box, {}, false};
        if (const Texture* t = item.texture.get()) {
            Sampler& sampler = ready.sampler;
            ready.textured = true;
            Rect r = item.sampleRect.width > 0 && item.sampleRect.height > 0 ? item.sampleRect : Rect{0, 0, t->size().x, t->size().y};
            const int sx0 = std::clamp(static_cast<int>(std::floor(r.xMin())), 0, t->width() - 1);
            const int sy0 = std::clamp(static_cast<int>(std::floor(r.yMin())), 0, t->height() - 1);
            const int sx1 = std::clamp(static_cast<int>(std::ceil(r.xMax())) - 1, sx0, t->width() - 1);
            const int sy1 = std::clamp(static_cast<int>(std::ceil(r.yMax())) - 1, sy0, t->height() - 1);
            sampler.pixels = t->hasPixels() ? t->pixels().data() : nullptr;
            sampler.blank = t->getPixel32(0, 0);
            sampler.width = t->width();
            sampler.height = t->height();
            sampler.minX = static_cast<std::int64_t>(sx0) << 16, sampler.maxX = static_cast<std::int64_t>(sx1) << 16;
            sampler.minY = static_cast<std::int64_t>(sy0) << 16, sampler.maxY = static_cast<std::int64_t>(sy1) << 16;
            sampler.scaleX = static_cast<std::int64_t>(t->width()) << 16;
            sampler.scaleY = static_cast<std::int64_t>(t->height()) << 16;
            sampler.smallIndex = t->width() <= 16384 && t->height() <= 16384;
        }
        const auto index = static_cast<std::uint32_t>(items.size());
        bool any = false;
        for (const DrawPolygon& poly : item.polygons) {
            if (poly.first + poly.count > item.vertices.size() || poly.count < 3) continue;
            const auto corners = static_cast<std::uint32_t>(pts.size());
            bool ok = true;
            float minY = INFINITY, maxY = -INFINITY;
            for (std::uint32_t i = 0; i < poly.count; ++i) {
                const DrawVertex& v = item.vertices[poly.first + i];
                Vec2 p = item.screenSpace ? Vec2{v.position.x, v.position.y} : toPixels(v.position);
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7f || std::fabs(p.y) > 1e7f) ok = false;
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                pts.push_back({p.x, p.y});
                uvs.push_back(v.uv);
            }
            const int rowStart = ok ? std::max(box.y0, static_cast<int>(std::ceil(minY - 0.5f))) : 0;
            const int rowEnd = ok ? std::min(box.y1, static_cast<int>(std::ceil(maxY - 0.5f))) : 0;
            if (rowStart >= rowEnd) {
                pts.resize(corners), uvs.resize(corners);  // off the target or skipped
                continue;
            }
            polygons.push_back({index, &poly, corners, rowStart, rowEnd});
            any = true;
        }
        if (any) items.push_back(ready);
    }

    // Draws every polygon's part in rows [y0, y1), in list order.
    void draw(int y0, int y1, const Canvas& target, std::uint8_t* stencil) const {
        for (const Polygon& p : polygons) drawPart(p, y0, y1, target, stencil);
    }

    // For bands of `rows` rows: which polygons cross each, in list order, so a band visits only
    // its own.
    void sortIntoBands(int rows, int bands) {
        bandFirst.assign(static_cast<std::size_t>(bands) + 1, 0);
        for (const Polygon& p : polygons)
            for (int b = p.rowStart / rows; b <= (p.rowEnd - 1) / rows && b < bands; ++b) ++bandFirst[static_cast<std::size_t>(b) + 1];
        for (int b = 0; b < bands; ++b) bandFirst[static_cast<std::size_t>(b) + 1] += bandFirst[static_cast<std::size_t>(b)];
        inBand.resize(bandFirst.back());
        std::vector<std::uint32_t> next(bandFirst.begin(), bandFirst.end() - 1);
        for (std::uint32_t i = 0; i < polygons.size(); ++i) {
            const Polygon& p = polygons[i];
            for (int b = p.rowStart / rows; b <= (p.rowEnd - 1) / rows && b < bands; ++b) inBand[next[static_cast<std::size_t>(b)]++] = i;
        }
    }

    // Draws band `band` (rows [y0, y1)) of a list sorted into bands.
    void drawBand(int band, int y0, int y1, const Canvas& target, std::uint8_t* stencil) const {
        for (std::uint32_t k = bandFirst[static_cast<std::size_t>(band)]; k < bandFirst[static_cast<std::size_t>(band) + 1]; ++k)
            drawPart(polygons[inBand[k]], y0, y1, target, stencil);
    }

    void drawPart(const Polygon& p, int y0, int y1, const Canvas& target, std::uint8_t* stencil) const {
        if (p.rowEnd <= y0 || p.rowStart >= y1) return;
        const Item& it = items[p.item];
        Box box = it.box;
        box.y0 = std::max(box.y0, y0), box.y1 = std::min(box.y1, y1);
        drawPolygon(*it.item, *p.poly, pts.data() + p.corners, uvs.data() + p.corners, it.textured ? &it.sampler : nullptr, box, target, stencil);
    }

    std::vector<std::uint32_t> bandFirst, inBand;
};

// A frame's passes made ready, drawn a band of rows at a time. What a pixel gets depends only on
// that pixel and the passes' items in order, so the picture is the same as drawing pass after pass,
// item after item, over the whole target, and bands can be drawn in any order or at once.
struct Frame {
    struct Pass {
        Prepared ready;
        std::optional<Color32> clear;
        Box clearBox{};
        bool clearStencil = false;
    };
    std::vector<Pass> passes;
    Canvas target;
    int height = 0;
    std::uint8_t* stencil = nullptr;
    // Small enough to stay in the processor's cache while every item of every pass crosses it.
    static constexpr int kBandRows = 64;
    int bands = 0;
    std::atomic<int> next{0};

    void clearBand(const Pass& pass, int band) {
        const int y0 = band * kBandRows, y1 = std::min(height, y0 + kBandRows);
        const std::size_t w = static_cast<std::size_t>(target.width);
        if (pass.clearStencil) std::memset(stencil + y0 * w, 0, (y1 - y0) * w);
        if (pass.clear) fillRows(target, pass.clearBox, y0, y1, *pass.clear);
    }

    void drawBand(const Pass& pass, int band) {
        const int y0 = band * kBandRows, y1 = std::min(height, y0 + kBandRows);
        pass.ready.drawBand(band, y0, y1, target, stencil);
    }

    // Draws bands until none is left; run by every thread drawing the frame.
    static void drawBands(void* frame) {
        Frame& f = *static_cast<Frame*>(frame);
        for (int band; (band = f.next.fetch_add(1, std::memory_order_relaxed)) < f.bands;)
            for (const Pass& pass : f.passes) f.clearBand(pass, band), f.drawBand(pass, band);
    }

    // Pass after pass, each cleared whole before it is drawn: for a target whose own picture is
    // drawn into it, where what a band reads depends on what was drawn before.
    void drawPassByPass() {
        for (const Pass& pass : passes) {
            for (int band = 0; band < bands; ++band) clearBand(pass, band);
            for (int band = 0; band < bands; ++band) drawBand(pass, band);
        }
    }
};

}  // namespace

void Rasterizer::drawItem(const DrawItem& item, const Projection& projection, Texture& target, std::vector<std::uint8_t>& stencil) {
    const std::size_t area = static_cast<std::size_t>(target.width()) * target.height();
    if (stencil.size() != area) stencil.assign(area, 0);
    Prepared ready;
    ready.add(item, projection, PixelsOf(projection), target);
    ready.draw(0, target.height(), Canvas(target), stencil.data());
}

void Rasterizer::draw(const DrawList& list, const Projection& projection, Texture& target, std::vector<std::uint8_t>& stencil) {
    const RasterPass pass{&list, projection, std::nullopt, false};
    drawPasses({&pass, 1}, target, stencil);
}

void Rasterizer::drawPasses(std::span<const RasterPass> passes, Texture& target, std::vector<std::uint8_t>& stencil, int threads) {
    const std::size_t area = static_cast<std::size_t>(target.width()) * target.height();
    if (stencil.size() != area) stencil.assign(area, 0);
    Frame frame{{}, Canvas(target), target.height(), stencil.data()};
    // A picture of the target drawn into itself reads what other bands write.
    bool readsTarget = false;
    for (const RasterPass& from : passes) {
        Frame::Pass& pass = frame.passes.emplace_back();
        const PixelsOf toPixels(from.projection);
        if (from.list)
            for (const DrawItem& item : from.list->items()) {
                pass.ready.add(item, from.projection, toPixels, target);
                readsTarget = readsTarget || item.texture.get() == &target;
            }
        pass.clear = from.clear;
        pass.clearBox = pixelsOf(from.projection.pixelRect, target);
        pass.clearStencil = from.clearStencil;
    }
    frame.bands = (target.height() + Frame::kBandRows - 1) / Frame::kBandRows;
    for (Frame::Pass& pass : frame.passes) pass.ready.sortIntoBands(Frame::kBandRows, frame.bands);
    threads = std::clamp(threads, 1, frame.bands);
    if (readsTarget) frame.drawPassByPass();
    else if (threads == 1) Frame::drawBands(&frame);
    else raster::runOnThreads(threads, &Frame::drawBands, &frame);
}

int Rasterizer::threadsFor(int setting) {
    if (setting > 0) return setting;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

}  // namespace engine

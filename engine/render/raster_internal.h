#pragma once
// The rasteriser's own helpers, shared by its files (and its tests).

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/render/texture.h"

namespace engine::raster {

using u8x8 = std::uint8_t __attribute__((vector_size(8)));
using u8x16 = std::uint8_t __attribute__((vector_size(16)));
using u16x8 = std::uint16_t __attribute__((vector_size(16)));

// The texel source of one item: pixels, size, and the clamp box in texels.
struct Sampler {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;  // 16.16 fixed point
    std::int64_t scaleX = 0, scaleY = 0;                   // texels per uv unit, 16.16
    Color32 blank;                                         // a texture without pixels
    bool smallIndex = false;                               // sides up to 16384: coordinates fit 32 bits

    // Bilinear sample at 16.16 texel coordinates (texel centres at whole numbers) into 4 bytes.
    // Both passes keep 8 bits: two texels side by side are filtered as one 16-bit vector.
    [[gnu::always_inline]] inline void sample(std::int64_t tx, std::int64_t ty, std::uint8_t* out) const {
        tx = std::clamp(tx, minX, maxX);
        ty = std::clamp(ty, minY, maxY);
        const int ix = static_cast<int>(tx >> 16), iy = static_cast<int>(ty >> 16);
        const std::uint16_t fx = static_cast<std::uint16_t>((tx >> 8) & 255), fy = static_cast<std::uint16_t>((ty >> 8) & 255);
        const std::uint8_t* p00 = pixels + (static_cast<std::size_t>(iy) * width + ix) * 4;
        if ((fx | fy) == 0) {
            // On a texel centre: that texel alone.
            std::memcpy(out, p00, 4);
            return;
        }
        filter(p00, fx ? 4 : 0, fy ? static_cast<std::size_t>(width) * 4 : 0, fx, fy, out);
    }

    // Mixes the texel at `p00` with its neighbours `dx` and `dy` bytes on by the weights.
    // A zero weight keeps its texel inside the box (the edge of a clamped coordinate).
    [[gnu::always_inline]] static inline void filter(const std::uint8_t* p00, std::size_t dx, std::size_t dy, std::uint16_t fx, std::uint16_t fy,
                                                     std::uint8_t* out) {
        u8x8 top, bottom;
        std::memcpy(&top, p00, 4), std::memcpy(reinterpret_cast<std::uint8_t*>(&top) + 4, p00 + dx, 4);
        std::memcpy(&bottom, p00 + dy, 4), std::memcpy(reinterpret_cast<std::uint8_t*>(&bottom) + 4, p00 + dy + dx, 4);
        const u16x8 v = (__builtin_convertvector(top, u16x8) * static_cast<std::uint16_t>(256 - fy) +
                         __builtin_convertvector(bottom, u16x8) * fy + 128) >> 8;
        const u16x8 h = (v * static_cast<std::uint16_t>(256 - fx) + __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3) * fx + 128) >> 8;
        const u8x8 px = __builtin_convertvector(h, u8x8);
        std::memcpy(out, &px, 4);
    }
};

// Samples `count` pixels along a span into `out` (four bytes each): pixel i at (tx + stepX × i,
// ty + stepY × i), 16.16 texel coordinates, bit for bit as `sampleSpanOneByOne` (`Sampler::sample`
// pixel after pixel) but faster.
void sampleSpan(const Sampler& sampler, std::int64_t tx, std::int64_t ty, std::int64_t stepX, std::int64_t stepY, int count,
                std::uint8_t* out);
void sampleSpanOneByOne(const Sampler& sampler, std::int64_t tx, std::int64_t ty, std::int64_t stepX, std::int64_t stepY, int count,
                        std::uint8_t* out);

// Runs `job(context)` on `threads` threads at once, the caller's among them, and returns when
// every one has returned. Frames are drawn one at a time: a second caller waits for the first.
void runOnThreads(int threads, void (*job)(void*), void* context);

}  // namespace engine::raster

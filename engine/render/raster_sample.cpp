// Bilinear samples along a span of a turned or scaled picture.

#include <algorithm>
#include <cstdlib>

#include "engine/render/raster_internal.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define HM_AVX2_SAMPLER 1
#endif

namespace engine::raster {

void sampleSpanOneByOne(const Sampler& sampler, std::int64_t tx, std::int64_t ty, std::int64_t stepX, std::int64_t stepY, int count,
                        std::uint8_t* out) {
    for (int i = 0; i < count; ++i) sampler.sample(tx + stepX * i, ty + stepY * i, out + i * 4);
}

namespace {

// Whether every coordinate of the span fits 32 bits with room to step.
bool fitsInt32(std::int64_t first, std::int64_t step, int count) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 30;
    const std::int64_t last = first + step * (count - 1);
    return first > -kLimit && first < kLimit && last > -kLimit && last < kLimit && std::abs(step) < kLimit;
}

// `Sampler::sample` with 32-bit coordinates, each texel row's two texels read as one 8-byte word.
// A texel's right neighbour is read even where its weight is zero; only at the picture's last
// texel (whose right weight is always zero) would that read run past the pixels, so a pixel
// reading there is sampled as `Sampler::sample` does.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target_clones("avx2", "default")]]
#endif
void sampleSpanPairs(const Sampler& sampler, std::int32_t tx, std::int32_t ty, std::int32_t stepX, std::int32_t stepY, int count,
                     std::uint8_t* out) {
    const auto minX = static_cast<std::int32_t>(sampler.minX), maxX = static_cast<std::int32_t>(sampler.maxX);
    const auto minY = static_cast<std::int32_t>(sampler.minY), maxY = static_cast<std::int32_t>(sampler.maxY);
    const std::size_t rowBytes = static_cast<std::size_t>(sampler.width) * 4;
    const std::uint8_t* last = sampler.pixels + (static_cast<std::size_t>(sampler.width) * sampler.height - 1) * 4;
    for (int i = 0; i < count; ++i, tx += stepX, ty += stepY, out += 4) {
        const std::int32_t x = std::clamp(tx, minX, maxX), y = std::clamp(ty, minY, maxY);
        const auto fx = static_cast<std::uint16_t>((x >> 8) & 255), fy = static_cast<std::uint16_t>((y >> 8) & 255);
        const std::uint8_t* p00 = sampler.pixels + static_cast<std::size_t>(y >> 16) * rowBytes + static_cast<std::size_t>(x >> 16) * 4;
        // Without a branch: along a turned span the weight comes and goes too often to guess.
        const std::uint8_t* p10 = p00 + (rowBytes & (std::size_t{0} - (fy != 0)));
        if (p10 == last) {
            sampler.sample(x, y, out);
            continue;
        }
        u8x8 top, bottom;
        std::memcpy(&top, p00, 8);
        std::memcpy(&bottom, p10, 8);
        const u16x8 v = (__builtin_convertvector(top, u16x8) * static_cast<std::uint16_t>(256 - fy) + __builtin_convertvector(bottom, u16x8) * fy +
                         128) >> 8;
        const u16x8 h = (v * static_cast<std::uint16_t>(256 - fx) + __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3) * fx + 128) >> 8;
        const u8x8 px = __builtin_convertvector(h, u8x8);
        std::memcpy(out, &px, 4);
    }
}


#ifdef HM_AVX2_SAMPLER

// Eight pixels at a time. Each texel row's pair of texels is one 8-byte read; the pairs are then
// split into the four corners of eight pixels and filtered in 16-bit lanes as `Sampler::filter`
// does (gathers would be shorter to write, but are slow on some processors).
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i perChannel(__m256i w, bool high) {
    const __m256i twice = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    return high ? _mm256_unpackhi_epi32(twice, twice) : _mm256_unpacklo_epi32(twice, twice);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i widen(__m256i texels, bool high) {
    return high ? _mm256_unpackhi_epi8(texels, _mm256_setzero_si256()) : _mm256_unpacklo_epi8(texels, _mm256_setzero_si256());
}

// (a × wa + b × wb + 128) >> 8 in 16-bit lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i mix(__m256i a, __m256i wa, __m256i b, __m256i wb) {
    const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, wa), _mm256_mullo_epi16(b, wb)), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(sum, 8);
}

// The pairs at eight byte offsets, split into the left texels and the right ones (pixel order).
[[gnu::target("avx2"), gnu::always_inline]] inline void pairs(const std::uint8_t* pixels, const std::int32_t* at, __m256i& left, __m256i& right) {
    auto two = [&](int a, int b) __attribute__((always_inline)) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + at[a])),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + at[b])));
    };
    // Pixels 0, 1 | 4, 5 and 2, 3 | 6, 7, so that taking every other texel gives 0 1 2 3 | 4 5 6 7.
    const __m256 q0 = _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two(0, 1)), two(4, 5), 1));
    const __m256 q1 = _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two(2, 3)), two(6, 7), 1));
    left = _mm256_castps_si256(_mm256_shuffle_ps(q0, q1, 0x88));
    right = _mm256_castps_si256(_mm256_shuffle_ps(q0, q1, 0xDD));
}

[[gnu::target("avx2")]] void sampleEights(const Sampler& sampler, std::int32_t tx, std::int32_t ty, std::int32_t stepX, std::int32_t stepY,
                                          int count, std::uint8_t* out) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(tx), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepX)));
    __m256i vy = _mm256_add_epi32(_mm256_set1_epi32(ty), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepY)));
    const __m256i eightX = _mm256_set1_epi32(stepX * 8), eightY = _mm256_set1_epi32(stepY * 8);
    const __m256i minX = _mm256_set1_epi32(static_cast<std::int32_t>(sampler.minX)), maxX = _mm256_set1_epi32(static_cast<std::int32_t>(sampler.maxX));
    const __m256i minY = _mm256_set1_epi32(static_cast<std::int32_t>(sampler.minY)), maxY = _mm256_set1_epi32(static_cast<std::int32_t>(sampler.maxY));
    const __m256i zero = _mm256_setzero_si256(), byte = _mm256_set1_epi32(255), full = _mm256_set1_epi32(256);
    const __m256i rowBytes = _mm256_set1_epi32(sampler.width * 4), width = _mm256_set1_epi32(sampler.width);
    const __m256i lastTexel = _mm256_set1_epi32((sampler.width * sampler.height - 1) * 4);
    alignas(32) std::int32_t tops[8], bottoms[8];
    int i = 0;
    for (; i + 8 <= count; i += 8, out += 32) {
        const __m256i x = _mm256_min_epi32(_mm256_max_epi32(vx, minX), maxX), y = _mm256_min_epi32(_mm256_max_epi32(vy, minY), maxY);
        vx = _mm256_add_epi32(vx, eightX), vy = _mm256_add_epi32(vy, eightY);
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(x, 8), byte), fy = _mm256_and_si256(_mm256_srli_epi32(y, 8), byte);
        // Row × width as one 16-bit multiply-add (both fit 15 bits), far quicker than a 32-bit multiply.
        const __m256i texel = _mm256_add_epi32(_mm256_madd_epi16(_mm256_srai_epi32(y, 16), width), _mm256_srai_epi32(x, 16));
        const __m256i top = _mm256_slli_epi32(texel, 2);
        // A zero weight keeps the bottom row on the top one.
        const __m256i bottom = _mm256_add_epi32(top, _mm256_andnot_si256(_mm256_cmpeq_epi32(fy, zero), rowBytes));
        // The bottom row's reads are the further ones: one at the last texel goes the slow way.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(bottom, lastTexel))) {
            sampleSpanPairs(sampler, static_cast<std::int32_t>(tx + std::int64_t{stepX} * i), static_cast<std::int32_t>(ty + std::int64_t{stepY} * i),
                            stepX, stepY, 8, out);
            continue;
        }
        _mm256_store_si256(reinterpret_cast<__m256i*>(tops), top);
        _mm256_store_si256(reinterpret_cast<__m256i*>(bottoms), bottom);
        __m256i p00, p01, p10, p11;
        pairs(sampler.pixels, tops, p00, p01);
        pairs(sampler.pixels, bottoms, p10, p11);
        const __m256i gx = _mm256_sub_epi32(full, fx), gy = _mm256_sub_epi32(full, fy);
        __m256i half[2];
        for (int h = 0; h < 2; ++h) {
            const bool high = h == 1;
            const __m256i wy = perChannel(fy, high), wy0 = perChannel(gy, high);
            const __m256i l = mix(widen(p00, high), wy0, widen(p10, high), wy), r = mix(widen(p01, high), wy0, widen(p11, high), wy);
            half[h] = mix(l, perChannel(gx, high), r, perChannel(fx, high));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(half[0], half[1]));
    }
    if (i < count)
        sampleSpanPairs(sampler, static_cast<std::int32_t>(tx + std::int64_t{stepX} * i), static_cast<std::int32_t>(ty + std::int64_t{stepY} * i),
                        stepX, stepY, count - i, out);
}

// A picture scaled up eight times or more along a texel row (a background or a large upright
// sprite from a small picture): eight pixels then lie between at most three texel columns, so the
// columns' vertical mixes are made once from two 16-byte reads and each pixel picks its two by a
// lane permute. The same passes as `Sampler::filter`, so the bits are the same.
[[gnu::target("avx2")]] void magnifyEights(const Sampler& sampler, std::int32_t tx, std::int32_t ty, std::int32_t stepX, int count,
                                           std::uint8_t* out) {
    const std::int32_t fy = (ty >> 8) & 255;
    const std::uint8_t* top = sampler.pixels + static_cast<std::size_t>(ty >> 16) * static_cast<std::size_t>(sampler.width) * 4;
    const std::uint8_t* bottom = fy ? top + static_cast<std::size_t>(sampler.width) * 4 : top;
    const __m256i wy = _mm256_set1_epi16(static_cast<std::int16_t>(fy)), wy0 = _mm256_set1_epi16(static_cast<std::int16_t>(256 - fy));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(tx), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepX)));
    const __m256i eightX = _mm256_set1_epi32(stepX * 8);
    const __m256i minX = _mm256_set1_epi32(static_cast<std::int32_t>(sampler.minX)), maxX = _mm256_set1_epi32(static_cast<std::int32_t>(sampler.maxX));
    const __m256i byte = _mm256_set1_epi32(255), full = _mm256_set1_epi16(256);
    const __m256i spread[2] = {_mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3), _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7)};
    const __m256i halves = _mm256_setr_epi32(0, 1, 0, 1, 0, 1, 0, 1), nextTexel = _mm256_set1_epi32(2);
    int i = 0;
    for (; i + 8 <= count; i += 8, out += 32) {
        const __m256i x = _mm256_min_epi32(_mm256_max_epi32(vx, minX), maxX);
        vx = _mm256_add_epi32(vx, eightX);
        // Lane 0 is the leftmost; the others lie in its column or the next.
        const std::int32_t c0 = _mm256_cvtsi256_si32(x) >> 16;
        if (c0 + 3 >= sampler.width) {
            sampleSpanPairs(sampler, tx + stepX * i, ty, stepX, 0, 8, out);
            continue;
        }
        const __m256i twiceK = _mm256_slli_epi32(_mm256_sub_epi32(_mm256_srai_epi32(x, 16), _mm256_set1_epi32(c0)), 1);
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(x, 8), byte);
        const __m256i fxTwice = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16));
        // Texels c0 to c0 + 3 mixed down the rows: texel t in 32-bit lanes 2t and 2t + 1.
        const __m128i t4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + static_cast<std::size_t>(c0) * 4));
        const __m128i b4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + static_cast<std::size_t>(c0) * 4));
        const __m256i column = mix(_mm256_cvtepu8_epi16(t4), wy0, _mm256_cvtepu8_epi16(b4), wy);
        __m256i half[2];
        for (int h = 0; h < 2; ++h) {
            const __m256i leftAt = _mm256_add_epi32(_mm256_permutevar8x32_epi32(twiceK, spread[h]), halves);
            const __m256i left = _mm256_permutevar8x32_epi32(column, leftAt);
            const __m256i right = _mm256_permutevar8x32_epi32(column, _mm256_add_epi32(leftAt, nextTexel));
            const __m256i w = _mm256_permutevar8x32_epi32(fxTwice, spread[h]);
            half[h] = mix(left, _mm256_sub_epi16(full, w), right, w);
        }
        // The pack interleaves the halves' 128-bit lanes: pixels 0 1 4 5 2 3 6 7, put back in order.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute4x64_epi64(_mm256_packus_epi16(half[0], half[1]), 0xD8));
    }
    if (i < count) sampleSpanPairs(sampler, tx + stepX * i, ty, stepX, 0, count - i, out);
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

}  // namespace

void sampleSpan(const Sampler& sampler, std::int64_t tx, std::int64_t ty, std::int64_t stepX, std::int64_t stepY, int count, std::uint8_t* out) {
    if (count <= 0) return;
    if (!sampler.smallIndex || !fitsInt32(tx, stepX, count) || !fitsInt32(ty, stepY, count)) {
        sampleSpanOneByOne(sampler, tx, ty, stepX, stepY, count, out);
        return;
    }
    const auto x = static_cast<std::int32_t>(tx), y = static_cast<std::int32_t>(ty);
    const auto sx = static_cast<std::int32_t>(stepX), sy = static_cast<std::int32_t>(stepY);
#ifdef HM_AVX2_SAMPLER
    if (hasAvx2() && sy == 0 && sx > 0 && sx <= 65536 / 8 && ty >= sampler.minY && ty <= sampler.maxY) {
        magnifyEights(sampler, x, y, sx, count, out);
        return;
    }
    if (hasAvx2() && std::max(std::abs(sx), std::abs(sy)) < (1 << 27)) {
        sampleEights(sampler, x, y, sx, sy, count, out);
        return;
    }
#endif
    sampleSpanPairs(sampler, x, y, sx, sy, count, out);
}

}  // namespace engine::raster

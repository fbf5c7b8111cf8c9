#pragma once
// The floor of a screen frame: the pixels its draw items cover on the screen (each polygon clipped
// to it, overlaps counted every time), plus one clear, and a memcpy of that many pixels.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/rendering.h"

namespace bench {

namespace detail {

// Clips a convex polygon to one side of an axis: keeps points whose coordinate `axis` is on the
// `keepBelow` side of `limit`.
inline std::vector<engine::Vec2> clipSide(const std::vector<engine::Vec2>& in, int axis, float limit, bool keepBelow) {
    std::vector<engine::Vec2> out;
    auto inside = [&](engine::Vec2 p) { return keepBelow ? (axis ? p.y : p.x) <= limit : (axis ? p.y : p.x) >= limit; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const engine::Vec2 a = in[i], b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const float ca = axis ? a.y : a.x, cb = axis ? b.y : b.x;
            const float t = (limit - ca) / (cb - ca);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

inline double clippedArea(std::vector<engine::Vec2> p, float width, float height) {
    p = clipSide(p, 0, 0, false);
    p = clipSide(p, 0, width, true);
    p = clipSide(p, 1, 0, false);
    p = clipSide(p, 1, height, true);
    double area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const engine::Vec2 a = p[i], b = p[(i + 1) % p.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(area) / 2;
}

inline double coveredBy(const engine::DrawContext& context, const engine::Camera* camera, float width, float height) {
    double total = 0;
    const engine::DrawList list = engine::Rendering::collect(context);
    for (const engine::DrawItem& item : list.items())
        for (const engine::DrawPolygon& polygon : item.polygons) {
            std::vector<engine::Vec2> points;
            for (std::uint32_t i = 0; i < polygon.count; ++i) {
                const engine::Vec3 v = item.vertices[polygon.first + i].position;
                if (item.screenSpace || !camera) {
                    points.push_back({v.x, v.y});
                } else {
                    const engine::Vec3 view = camera->worldToViewportPoint(v);
                    points.push_back({view.x * width, view.y * height});
                }
            }
            total += clippedArea(points, width, height);
        }
    return total;
}

}  // namespace detail

// Screen pixels covered by every camera's items and the overlay's, plus one clear of the screen.
inline double coveredPixels() {
    const auto width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    double total = static_cast<double>(width) * height;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        engine::DrawContext context;
        context.camera = camera;
        context.cullingMask = camera->cullingMask();
        total += detail::coveredBy(context, camera, width, height);
    }
    return total + detail::coveredBy(engine::DrawContext{}, nullptr, width, height);
}

// A memcpy of `pixels` RGBA pixels, in pieces of one screen frame, as the frame's buffer is that size.
inline void copyPixels(benchmark::State& state, double pixels) {
    const auto bytes = static_cast<std::size_t>(pixels) * 4;
    const std::size_t frame = static_cast<std::size_t>(engine::Screen::width()) * static_cast<std::size_t>(engine::Screen::height()) * 4;
    std::vector<std::uint8_t> from(frame, 7), to(frame);
    for (auto _ : state) {
        for (std::size_t done = 0; done < bytes; done += frame) std::memcpy(to.data(), from.data(), std::min(frame, bytes - done));
        benchmark::ClobberMemory();
    }
    state.counters["covered_px"] = pixels;
}

}  // namespace bench

#pragma once
// Where content sits inside a rectangle: text in a label, children in a layout group.

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// 0, 0.5 or 1 from the left, resp. from the top.
inline float horizontalFraction(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float verticalFraction(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace engine

#pragma once
// Text layout: UTF-8 with rich-text tags laid out in a rectangle with kerning, word wrap and
// alignment. Tags: <color=#RRGGBB[AA]> or a colour name, <b>, <i>, <size=n>, each with its closing
// tag; unknown or unclosed tags show as text.

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace engine {

struct TextSettings {
    int fontSize = 14;
    Color color{1, 1, 1, 1};
    // 0 left / top, 1 centre / middle, 2 right / bottom.
    int horizontal = 0;
    int vertical = 0;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    bool bold = false;
    bool italic = false;
};

struct LaidOutGlyph {
    const Glyph* glyph;
    Rect quad;      // pixels, from the rectangle's lower-left corner
    float shear;    // italic: how far the top edge leans right, in pixels
    Color32 color;
};

struct TextLayout {
    std::vector<LaidOutGlyph> glyphs;
    Vec2 size;       // of the laid-out block, pixels
    float widest = 0;  // the longest line without wrapping, pixels
};

// Lays the text out in a box of `area` pixels; `pixelsPerUnit` scales font sizes to pixels.
TextLayout layoutText(std::string_view text, const TextSettings& settings, Vec2 area, float pixelsPerUnit = 1);
// A colour from a tag value: "#RRGGBB", "#RRGGBBAA" or a colour name.
bool parseTagColor(std::string_view value, Color& out);

}  // namespace engine

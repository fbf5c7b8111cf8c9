/*
 * Turns a string, optionally with style tags, into positioned glyph quads. Tags are paired first
 * and removed, leaving a flat run of characters that each carry their full style. Those are
 * grouped into words, measured, and put on lines that wrap at the area's width. Only when every
 * line's height is known are the lines stacked from the top down, with y pointing up, and aligned.
 * Sizes become whole pixels before glyphs are fetched, so all measuring is in pixels.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {
namespace {
// The size here is as the settings or a tag give it, before scaling to pixels.
struct Style {
    Color color;
    bool bold = false, italic = false;
    float size = 14;
};

struct Tag {
    std::size_t begin, end;  // the tag's bytes
    std::string name;        // "color", "b", "i", "size"
    std::string value;
    bool closing = false;
    bool valid = false;
    std::size_t partner = 0;
};

// Finds the tags that pair up; everything else stays text.
std::vector<Tag> pairedTags(std::string_view s) {
    std::vector<Tag> tags;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') continue;
        const std::size_t close = s.find('>', i);
        // With no '>' left, no later '<' can form a tag either.
        if (close == std::string_view::npos) break;
        std::string_view body = s.substr(i + 1, close - i - 1);
        Tag t{i, close + 1, {}, {}, false, false, 0};
        if (!body.empty() && body.front() == '/') t.closing = true, body.remove_prefix(1);
        const std::size_t eq = body.find('=');
        t.name = std::string(body.substr(0, eq));
        if (eq != std::string_view::npos) t.value = std::string(body.substr(eq + 1));
        bool known = t.name == "b" || t.name == "i" || t.name == "color" || t.name == "size";
        if (known && !t.closing) {
            if (t.name == "color") {
                Color c;
                known = parseTagColor(t.value, c);
            } else if (t.name == "size") {
                float v = 0;
                auto [p, ec] = std::from_chars(t.value.data(), t.value.data() + t.value.size(), v);
                // The whole value must be a number above 0 and at most 500, so "12px" is refused.
                // Layout relies on this check and parses the value again without testing the
                // result.
                known = ec == std::errc() && p == t.value.data() + t.value.size() && v > 0 && v <= 500;
            } else {
                // Bold and italic take no value; even "<b=>" stays text.
                known = t.value.empty() && eq == std::string_view::npos;
            }
        }
        if (known && t.closing && eq != std::string_view::npos) known = false;
        if (known) {
            tags.push_back(std::move(t));
            // Skips past an accepted tag. After a refused one the scan goes on at the next
            // character, so the "<b>" inside "<x<b>" is still found.
            i = close;
        }
    }
    // Pairs tags with a stack of open ones. A closing tag matches only the innermost open tag, so
    // in "<b><i>x</b>" nothing pairs and all of it is shown as text.
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < tags.size(); ++k) {
        if (!tags[k].closing) {
            open.push_back(k);
        } else if (!open.empty() && tags[open.back()].name == tags[k].name) {
            tags[open.back()].valid = tags[k].valid = true;
            tags[open.back()].partner = k;
            open.pop_back();
        }
    }
    // The survivors stay in text order and are properly nested, and layout depends on both.
    std::erase_if(tags, [](const Tag& t) { return !t.valid; });
    return tags;
}

struct Char {
    char32_t cp;
    Style style;
};

// Holds a pointer to the font's glyph, so the glyph must stay where it is until layout ends. The x
// counts from the start of the word at first and from the start of the line once placed.
struct Placed {
    const Glyph* glyph;
    float x;  // pen position on the line, pixels
    float size;
    Style style;
};

struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
    float ascent = 0, height = 0;
};

// Sideways shift per pixel of glyph height: an italic glyph 20 pixels tall leans by 4.
float shearOf(const Style& s) { return s.italic ? 0.2f : 0.0f; }
}  // namespace

// Accepts #rrggbb, #rrggbbaa or a lower-case colour name. On failure `out` is left as it was.
bool parseTagColor(std::string_view v, Color& out) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (!v.empty() && v.front() == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        // Alpha starts at 1 for the six-digit form: "#ff8000" gives about (1, 0.502, 0, 1).
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
            const int hi = hex(v[i]), lo = hex(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    static const std::pair<std::string_view, Color32> names[] = {
        {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},        {"blue", {0, 0, 255, 255}},
        {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},     {"darkblue", {0, 0, 160, 255}},
        {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},      {"grey", {128, 128, 128, 255}},
        {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},   {"magenta", {255, 0, 255, 255}},
        {"maroon", {128, 0, 0, 255}},    {"navy", {0, 0, 128, 255}},       {"olive", {128, 128, 0, 255}},
        {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}},   {"red", {255, 0, 0, 255}},
        {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},    {"white", {255, 255, 255, 255}},
        {"yellow", {255, 255, 0, 255}},
    };
    for (const auto& [name, c] : names)
        if (name == v) {
            out = c.toColor();
            return true;
        }
    return false;
}

TextLayout layoutText(std::string_view text, const TextSettings& settings, Vec2 area, float ppu) {
    // Styled characters, tags taken out.
    std::vector<Char> chars;
    {
        const std::vector<Tag> tags = settings.richText ? pairedTags(text) : std::vector<Tag>{};
        // The bottom entry is the style from the settings. An opening tag pushes a changed copy of
        // the top, so nested tags add up, and its closing tag pops back to the style before it.
        std::vector<Style> stack{{settings.color, settings.bold, settings.italic, static_cast<float>(settings.fontSize)}};
        std::size_t next = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            if (next < tags.size() && tags[next].begin == pos) {
                const Tag& t = tags[next++];
                pos = t.end;
                if (t.closing) {
                    if (stack.size() > 1) stack.pop_back();
                    continue;
                }
                Style s = stack.back();
                if (t.name == "b") s.bold = true;
                else if (t.name == "i") s.italic = true;
                else if (t.name == "color") parseTagColor(t.value, s.color);
                else std::from_chars(t.value.data(), t.value.data() + t.value.size(), s.size);
                stack.push_back(s);
                continue;
            }
            chars.push_back({nextCodepoint(text, pos), stack.back()});
        }
    }

    TextLayout out;
    std::vector<Line> lines(1);
    // Rounded to whole pixels and at least 1: size 14 at a scale of 1.5 gives 21.
    auto pixelSize = [&](const Style& s) { return std::max(1, static_cast<int>(std::lround(s.size * ppu))); };
    auto fontOf = [](const Style& s) -> Font& { return Font::get(s.bold ? Font::Style::Bold : Font::Style::Regular); };
    // Grows a line to its tallest style, so mixed sizes share one baseline. Line spacing scales
    // the height but not the ascent.
    auto finishMetrics = [&](Line& line, const Style& s) {
        Font& f = fontOf(s);
        const int px = pixelSize(s);
        line.ascent = std::max(line.ascent, f.ascent(px));
        line.height = std::max(line.height, f.lineHeight(px) * settings.lineSpacing);
    };
    // Without wrapping the limit is infinite, so neither of the width tests below can break a
    // line.
    const float maxWidth = settings.wrap ? area.x : INFINITY;
    // Track the longest line as it would be if only newlines broke it, trailing spaces included.
    float unwrapped = 0, widest = 0;
    std::size_t i = 0;
    while (i < chars.size()) {
        if (chars[i].cp == U'\n') {
            // The newline's own style gives a blank line its height.
            finishMetrics(lines.back(), chars[i].style);
            lines.emplace_back();
            widest = std::max(widest, unwrapped);
            unwrapped = 0;
            ++i;
            continue;
        }
        // A word and the spaces that end it.
        std::size_t end = i;
        while (end < chars.size() && chars[end].cp != U' ' && chars[end].cp != U'\n') ++end;
        // Leading spaces form a word of no letters, so each round still moves forward.
        std::size_t spaces = end;
        while (spaces < chars.size() && chars[spaces].cp == U' ') ++spaces;
        std::vector<Placed> word;
        float pen = 0, wordWidth = 0;
        const Glyph* prev = nullptr;
        int prevSize = 0;
        for (std::size_t k = i; k < spaces; ++k) {
            const int px = pixelSize(chars[k].style);
            Font& f = fontOf(chars[k].style);
            const Glyph& g = f.glyph(chars[k].cp, px);
            // Kerning applies inside a word and its spaces, and only between glyphs of equal pixel
            // size.
            if (prev && prevSize == px) pen += f.kerning(*prev, g, px);
            word.push_back({&g, pen, static_cast<float>(px), chars[k].style});
            pen += g.advance;
            if (k < end) wordWidth = pen;
            prev = &g, prevSize = px;
        }
        unwrapped += pen;
        Line* line = &lines.back();
        if (wordWidth > maxWidth + 0.01f) {
            // A word wider than a whole line breaks between its letters; its spaces never open a line.
            for (std::size_t k = 0; k < word.size(); ++k) {
                // Taken from pen positions rather than the advance, so kerning with the next glyph
                // is kept.
                const float extent = (k + 1 < word.size() ? word[k + 1].x : pen) - word[k].x;
                // Breaking starts on the current line. With a limit of 25 and letters 10 wide,
                // "abcde" on an empty line becomes "ab", "cd", "e". An empty line takes its letter
                // however wide, so no line is left without glyphs.
                if (i + k < end && !line->glyphs.empty() && line->width + extent > maxWidth + 0.01f) {
                    lines.emplace_back();
                    line = &lines.back();
                }
                Placed p = word[k];
                p.x = line->width;
                line->glyphs.push_back(p);
                finishMetrics(*line, p.style);
                line->width += extent;
            }
            i = spaces;
            continue;
        }
        // The small tolerance keeps rounding in the summed widths from wrapping a word that
        // exactly fits.
        if (!line->glyphs.empty() && line->width + wordWidth > maxWidth + 0.01f) {
            lines.emplace_back();
            line = &lines.back();
        }
        const float start = line->width;
        for (Placed& p : word) {
            p.x += start;
            line->glyphs.push_back(p);
            finishMetrics(*line, p.style);
        }
        line->width = start + pen;
        i = spaces;
    }
    widest = std::max(widest, unwrapped);
    // Reached for empty text or a final newline, where the last line has no glyphs; it still gets
    // the height of the base style.
    if (lines.back().height == 0) finishMetrics(lines.back(), {settings.color, settings.bold, settings.italic, static_cast<float>(settings.fontSize)});

    float total = 0;
    for (const Line& l : lines) total += l.height;
    out.size = {0, total};
    out.widest = widest;
    // Upper edge of the first line, for top, middle and bottom. An area 100 high with 40 of text
    // gives 100, 70 and 40, the last putting the text's lower edge at 0.
    float top = settings.vertical == 0 ? area.y : settings.vertical == 1 ? (area.y + total) * 0.5f : total;
    for (Line& l : lines) {
        // Trailing spaces take no room when aligning.
        float visible = 0;
        for (const Placed& p : l.glyphs)
            if (p.glyph->page || p.glyph->advance == 0) visible = std::max(visible, p.x + p.glyph->advance);
        out.size.x = std::max(out.size.x, visible);
        // Goes negative when a line is wider than the area: 120 in 100, centred, starts at -10 and
        // overhangs both sides equally.
        const float offset = settings.horizontal == 0 ? 0 : (area.x - visible) * (settings.horizontal == 1 ? 0.5f : 1.0f);
        const float baseline = top - l.ascent;
        for (const Placed& p : l.glyphs) {
            // Glyphs without a page have nothing to draw; their advance is already in the
            // positions of those after them.
            if (!p.glyph->page) continue;
            const Glyph& g = *p.glyph;
            Rect quad{offset + p.x + g.left, baseline + g.bottom, g.texels.width, g.texels.height};
            out.glyphs.push_back({p.glyph, quad, shearOf(p.style) * g.texels.height, Color32::from(p.style.color)});
        }
        top -= l.height;
    }
    return out;
}

}  // namespace engine
